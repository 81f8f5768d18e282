#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

/// The game's one log. Lines go to standard error; errors are also counted, so the driver and the
/// tests can tell a clean run from one that only looked clean.
namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view line);
/// True when a line of `level` would go anywhere: written out, or seen by a listener. Lines that go
/// nowhere are not even formatted, so debug lines in hot code cost nothing in a normal run.
bool Wanted(Level level);

template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    if (Wanted(Level::Debug)) Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    if (Wanted(Level::Info)) Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    if (Wanted(Level::Warning)) Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Error lines written since the start of the process (or the last reset).
std::size_t ErrorCount();

/// Receives every line after it is written; one listener at a time. Returns the previous one.
using Listener = std::function<void(Level, std::string_view)>;
Listener SetListener(Listener listener);

/// Quiets lines below this level; errors are always written.
void SetMinimumLevel(Level level);

void ResetForTests();

}  // namespace engine::log
