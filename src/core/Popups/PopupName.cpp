/*
 * Turns a popup name into text for logs, falling back to its number.
 */
#include "core/Popups/PopupName.h"

#include <boost/describe/enum_to_string.hpp>

namespace core {

std::string ToString(PopupName name) {
    if (const char* text = boost::describe::enum_to_string(name, nullptr)) return text;
    return std::to_string(static_cast<std::int32_t>(name));
}

}  // namespace core
