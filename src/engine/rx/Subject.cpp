/*
 * Holds the process-wide counts that `Counted` members raise and lower, and logs exceptions that
 * escape handlers.
 */
#include "engine/rx/Subject.h"

#include "engine/base/Log.h"

#include <stdexcept>

namespace engine {

std::size_t LiveSubscriptionCount() { return detail::liveSubscriptions.load(); }
std::size_t LiveSubjectCount() { return detail::liveSubjects.load(); }

namespace detail {

std::atomic<std::size_t> liveSubscriptions{0};
std::atomic<std::size_t> liveSubjects{0};

void ReportSubscriberFailure(std::exception_ptr failure) noexcept {
    try {
        // Rethrowing recovers the exception's type so its message can be logged; `failure` must
        // not be null.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        log::Error("A subscriber failed: {}", error.what());
    } catch (...) {
        log::Error("A subscriber failed with an unknown exception");
    }
}

}  // namespace detail
}  // namespace engine
