#pragma once

#include <string_view>

/// The bracketed tags at the start of log lines, so one feature's lines can be picked out.
namespace core::DebugName {

inline constexpr std::string_view Analytics = "[Analytics]";
inline constexpr std::string_view Timers = "[Timer]";
inline constexpr std::string_view Pooling = "[Pooling]";

}  // namespace core::DebugName
