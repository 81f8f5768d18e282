#pragma once

// The device's own screens: the browser, the store page and the settings.

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {

class ServiceRecorder;

/// What the game asks of the device's own screens: open an address in the browser, open this
/// application's page of the system notification settings, and put a text on the clipboard.
class ISystemLinks {
public:
    virtual ~ISystemLinks() = default;
    /// Only web (http, https) and mail addresses are opened; anything else is refused with false.
    virtual bool OpenUrl(std::string_view url) = 0;
    /// Whether the request went out.
    virtual bool OpenNotificationSettings() = 0;
    virtual void CopyToClipboard(std::string_view text) = 0;
};

/// Records each request in `services/system.jsonl` (`{"open": "url", "url": ...}` or
/// `{"open": "notificationSettings"}`, `{"clipboard": text}`); with `openForReal` an address also
/// goes to the desktop's browser and a text to its clipboard. A desktop has no per-application
/// notification settings, so those are only recorded.
class LocalSystemLinks final : public ISystemLinks {
public:
    LocalSystemLinks(std::filesystem::path dataFolder, bool openForReal);
    ~LocalSystemLinks() override;

    bool OpenUrl(std::string_view url) override;
    bool OpenNotificationSettings() override;
    void CopyToClipboard(std::string_view text) override;

private:
    std::unique_ptr<ServiceRecorder> _recorder;
    bool _openForReal;
};

}  // namespace platform
