#pragma once

// The system's links for tests: every request is kept, and each one goes out.

#include "platform/SystemLinks.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

class RecordingSystemLinks final : public platform::ISystemLinks {
public:
    bool OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    bool OpenNotificationSettings() override {
        ++notificationSettings;
        return true;
    }
    void CopyToClipboard(std::string_view text) override { copied.emplace_back(text); }

    std::vector<std::string> opened;
    std::vector<std::string> copied;
    int notificationSettings = 0;
};

}  // namespace platform::testing
