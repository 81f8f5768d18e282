#pragma once

// Capturing log lines in a test.

#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::testing {

/// Keeps the log lines written while it lives, so a test can say what was reported.
class LogCapture {
public:
    LogCapture()
        : _previous(engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
              _lines.emplace_back(level, std::string(line));
          })) {}
    ~LogCapture() { engine::log::SetListener(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines of `level` that contain `text`.
    int Count(engine::log::Level level, std::string_view text = {}) const {
        return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const auto& line) {
            return line.first == level && line.second.find(text) != std::string::npos;
        }));
    }
    int Errors(std::string_view text = {}) const { return Count(engine::log::Level::Error, text); }
    int Warnings(std::string_view text = {}) const { return Count(engine::log::Level::Warning, text); }
    int Infos(std::string_view text = {}) const { return Count(engine::log::Level::Info, text); }
    void Clear() { _lines.clear(); }

private:
    std::vector<std::pair<engine::log::Level, std::string>> _lines;
    engine::log::Listener _previous;
};

}  // namespace core::testing
