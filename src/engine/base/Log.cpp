/*
 * Sends each log line to standard error through one spdlog logger, and then to the listener if one
 * is set. The minimum level filters only the written output; the listener gets every line that
 * reaches Write. The count, the level and the listener flag are atomics, while the listener itself
 * is guarded by a mutex.
 */
#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace engine::log {
namespace {

std::atomic<std::size_t> errorCount{0};
std::atomic<Level> minimumLevel{Level::Info};
std::atomic<bool> hasListener{false};
std::mutex listenerMutex;
Listener listener;

spdlog::logger& Logger() {
    static auto logger = [] {
        auto made = spdlog::stderr_color_mt("railhead");
        made->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        // Lets debug lines through spdlog's own filter, so that minimumLevel alone decides.
        made->set_level(spdlog::level::debug);
        return made;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view line) {
    if (level == Level::Error) ++errorCount;
    if (level >= minimumLevel.load() || level == Level::Error) Logger().log(ToSpd(level), "{}", line);
    Listener copy;
    {
        std::lock_guard lock(listenerMutex);
        // Called from a copy outside the lock, so a listener may log or replace itself without a
        // deadlock.
        copy = listener;
    }
    if (copy) copy(level, line);
}

bool Wanted(Level level) {
    return level == Level::Error || level >= minimumLevel.load(std::memory_order_relaxed) ||
           hasListener.load(std::memory_order_relaxed);
}

std::size_t ErrorCount() { return errorCount.load(); }

Listener SetListener(Listener next) {
    std::lock_guard lock(listenerMutex);
    // Mirrors the listener so that Wanted can check without taking the lock.
    hasListener = static_cast<bool>(next);
    return std::exchange(listener, std::move(next));
}

void SetMinimumLevel(Level level) { minimumLevel = level; }

void ResetForTests() {
    errorCount = 0;
    std::lock_guard lock(listenerMutex);
    listener = nullptr;
    hasListener = false;
}

}  // namespace engine::log
