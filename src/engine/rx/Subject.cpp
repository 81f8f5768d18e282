#include "engine/rx/Subject.h"

#include "engine/base/Log.h"

#include <stdexcept>

namespace engine::detail {

void ReportSubscriberFailure(std::exception_ptr failure) noexcept {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        log::Error("A subscriber failed: {}", error.what());
    } catch (...) {
        log::Error("A subscriber failed with an unknown exception");
    }
}

}  // namespace engine::detail
