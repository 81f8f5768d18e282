#pragma once

// Local notifications: permission, scheduling and cancelling.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ServiceRecorder;

/// One notification as the device keeps it.
struct ScheduledNotification {
    std::string Title;
    std::string Body;
    double DelaySeconds = 0.0;
    std::string SmallIcon;
    std::string LargeIcon;
    std::string Data;  // handed back when the player opens the game through it
};

/// The device's local notifications: permission, scheduling, cancelling, and which notification
/// opened the application.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void Initialize() = 0;
    virtual bool IsPermitted() const = 0;
    /// Asks the player; the answer arrives later, if at all.
    virtual void RequestPermission() = 0;
    virtual void Send(const ScheduledNotification& notification) = 0;
    virtual void CancelAll() = 0;
    /// The data of the notification that opened the application, or empty.
    virtual std::string OpenedFromData() = 0;
};

/// The notifications of a desktop: the device permits them by itself, and what is scheduled is
/// kept in `notifications.json` of the data folder (rewritten whole on every change, so a crash
/// leaves the old or the new list), every call is recorded in `services/notifications.jsonl`.
/// `OpenFrom(data)` plays a player who taps a notification before the game regains focus.
class LocalNotifications final : public ILocalNotifications {
public:
    explicit LocalNotifications(std::filesystem::path dataFolder);
    ~LocalNotifications() override;

    void Initialize() override;
    bool IsPermitted() const override { return _permitted; }
    void RequestPermission() override;
    void Send(const ScheduledNotification& notification) override;
    void CancelAll() override;
    std::string OpenedFromData() override;

    void SetPermitted(bool permitted);
    void OpenFrom(std::string data) { _openedFrom = std::move(data); }
    const std::vector<ScheduledNotification>& Scheduled() const { return _scheduled; }
    const std::filesystem::path& StatePath() const { return _statePath; }

private:
    void Store() const;

    std::filesystem::path _statePath;
    std::unique_ptr<ServiceRecorder> _recorder;
    bool _permitted = true;
    std::vector<ScheduledNotification> _scheduled;
    std::string _openedFrom;
};

}  // namespace platform
