/*
 * Holds the reminder settings, the device service, the saved opt-in and the controller that joins
 * them to application focus. The controller makes a list from the settings, a cooldown and the
 * features' own entries, and the service passes each entry to the device. The opt-in takes another
 * path: the answer is saved by a command through the repository, and an acceptance is also
 * published so that the controller can request permission. Scheduling itself depends on the
 * device's permission and does not read the saved answer.
 */
#pragma once

// Local notifications: the reminders, their settings and the services that schedule them.

#include "engine/base/Lifetime.h"
#include "engine/di/Context.h"
#include "engine/di/Injection.h"
#include "engine/di/Lifecycle.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace core {
class IAnalyticsEventsSender;
class IUsageLimitService;
}  // namespace core
namespace engine {
class Time;
}
namespace platform {
class ILocalNotifications;
}

namespace game {

// One reminder ready for the device. Title and Body are final text by now, not localisation keys.
struct LocalNotificationData {
    std::string Title;
    std::string Body;
    // In seconds, counted from the moment of scheduling.
    std::chrono::duration<double> TimeDelay{0};
    std::string NotificationId;
};

/// One reminder as designers set it: localisation keys of the "Main" table, and its delay.
struct LocalNotificationViewData {
    std::string _title;
    std::string _body;
    // Passed to the device with the reminder. When it comes back as the id that opened the game,
    // it is recorded as an analytics event.
    std::string _notificationId;
    float _notificationScheduleDelayInMinutes = 0;

    // Looked up on each call, so the text follows the localisation in force when the reminder is
    // scheduled.
    std::string Title() const;
    std::string Body() const;
    const std::string& NotificationId() const { return _notificationId; }
    float NotificationScheduleDelayInMinutes() const { return _notificationScheduleDelayInMinutes; }
};
BOOST_DESCRIBE_STRUCT(LocalNotificationViewData, (),
                      (_title, _body, _notificationId, _notificationScheduleDelayInMinutes))

struct LocalNotificationsConfig {
    // The hours in these names set nothing: the delay comes from each entry's own minutes field.
    LocalNotificationViewData _24HoursOfflineData;
    LocalNotificationViewData _36HoursOfflineData;
    LocalNotificationViewData _72HoursOfflineData;
    // Its minutes field is not used, because the delay is the time left on the free gems cooldown.
    LocalNotificationViewData _shopFreeGemsByAdData;
};
BOOST_DESCRIBE_STRUCT(LocalNotificationsConfig, (),
                      (_24HoursOfflineData, _36HoursOfflineData, _72HoursOfflineData, _shopFreeGemsByAdData))

class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;
    virtual void Initialize() = 0;
    /// Does nothing unless the device permits notifications.
    virtual void ScheduleNotification(const LocalNotificationData& data) = 0;
    virtual void CancelAllNotifications() = 0;
    /// The id of the notification that opened the game, or empty.
    virtual std::string CheckIfOpenFromNotifications() = 0;
    // The controller checks this before initialising the service and before scheduling.
    virtual bool IsInitialized() const = 0;
    virtual void RequestPermission() = 0;
};

/// The notification service over the device's package.
class NativeLocalNotificationService final : public ILocalNotificationService, public engine::IInitializable {
public:
    static constexpr const char* SmallIcon = "icon_0";
    static constexpr const char* LargeIcon = "icon_1";

    explicit NativeLocalNotificationService(platform::ILocalNotifications& device) : _device(device) {}
    void Initialize() override;
    void ScheduleNotification(const LocalNotificationData& data) override;
    void CancelAllNotifications() override;
    std::string CheckIfOpenFromNotifications() override;
    bool IsInitialized() const override { return _initialized; }
    void RequestPermission() override;

private:
    platform::ILocalNotifications& _device;
    // Set once the device's Initialize has returned and never reset.
    bool _initialized = false;

    BOOST_DESCRIBE_CLASS(NativeLocalNotificationService, (ILocalNotificationService, engine::IInitializable),
                         (), (), ())
};

class ILocalNotificationsEvents {
public:
    virtual ~ILocalNotificationsEvents() = default;
    /// The player opted in; the device's permission may be asked now.
    virtual engine::Subject<engine::Unit>& OnShowNativeLocalNotifications() = 0;
};

// Holds the one subject that links the opt-in service to the controller. Both must get the same
// instance, which the single binding ensures.
class LocalNotificationsEvents final : public ILocalNotificationsEvents {
public:
    engine::Subject<engine::Unit>& OnShowNativeLocalNotifications() override { return _show; }

private:
    engine::Subject<engine::Unit> _show;

    BOOST_DESCRIBE_CLASS(LocalNotificationsEvents, (ILocalNotificationsEvents), (), (), ())
};

// A write to the save expressed as a command, so that the change goes through the command applier
// instead of touching the save directly. It changes just the opt-in flag.
class LocalNotificationsWriteCommand final : public BatchCommand {
public:
    explicit LocalNotificationsWriteCommand(bool isAccepted) : IsAccepted(isAccepted) {}
    void Execute() override { Save().LocalNotificationsSave.IsAccepted = IsAccepted; }
    bool IsAccepted;
};

class ILocalNotificationsRepository {
public:
    virtual ~ILocalNotificationsRepository() = default;
    virtual void SetLocalNotificationsAccepted(bool value) = 0;
    virtual bool IsLocalNotificationsAccepted() const = 0;
};

// Keeps no copy of the flag: writes go through the applier and reads come from its save, so the
// two cannot drift apart.
class LocalNotificationsRepository final : public ILocalNotificationsRepository {
public:
    explicit LocalNotificationsRepository(ICommandApplier& save) : _save(save) {}
    void SetLocalNotificationsAccepted(bool value) override {
        _save.Apply(LocalNotificationsWriteCommand(value));
    }
    bool IsLocalNotificationsAccepted() const override {
        return _save.Save().LocalNotificationsSave.IsAccepted;
    }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(LocalNotificationsRepository, (ILocalNotificationsRepository), (), (), ())
};

/// The player's opt-in to reminders.
class GameLocalNotificationsService {
public:
    GameLocalNotificationsService(ILocalNotificationsRepository& repository,
                                  ILocalNotificationsEvents& events)
        : _repository(repository), _events(events) {}
    void OnAccepted();
    // Only saves the answer. Nothing is published, and reminders already scheduled are left alone.
    void OnDeclined() { _repository.SetLocalNotificationsAccepted(false); }
    bool CanShowLocalNotifications() const { return _repository.IsLocalNotificationsAccepted(); }

private:
    ILocalNotificationsRepository& _repository;
    ILocalNotificationsEvents& _events;
};

/// Schedules the game's reminders whenever the application loses focus and cancels them all when
/// it comes back. Features may add lists of their own.
class LocalNotificationsController : public engine::Component {
public:
    // Appends to the feature's list without looking for duplicates, so adding the same reminder
    // twice schedules it twice. It reaches the device at the next loss of focus, not now. A
    // feature that refreshes its reminders clears its list first.
    void AddLocalNotification(const std::string& featureId, LocalNotificationData data) {
        FeatureLocalNotifications[featureId].push_back(std::move(data));
    }
    // Drops the feature's whole list; an unknown id changes nothing. Reminders already handed to
    // the device are not touched.
    void ClearFeatureLocalNotifications(const std::string& featureId) {
        FeatureLocalNotifications.erase(featureId);
    }
    // Losing focus schedules and regaining it cancels. Without a service both do nothing.
    void OnApplicationFocus(bool hasFocus);

    // Called at each loss of focus, so the result should hold the complete list with delays that
    // count from now.
    virtual std::vector<LocalNotificationData> GenerateLocalNotifications() = 0;
    // Called before the pending notifications are cancelled, and only with an id that is not
    // empty. It can be called more than once in a session, so an implementation guards against
    // repeats itself.
    virtual void OnEnteredGameFromNotification(const std::string& notificationId) = 0;

protected:
    // An override must call this one, or focus is not watched.
    void Start() override;

    // Set by the derived class on injection and not owned. It stays null until then, so each use
    // checks it.
    ILocalNotificationService* Service = nullptr;
    // Keyed by feature id and sorted by it, which fixes the order in which features' reminders
    // join the list.
    std::map<std::string, std::vector<LocalNotificationData>> FeatureLocalNotifications;
};

// Adds the game's own reminders: the three offline ones in each list, and the free gems one while
// its cooldown runs. It also reports, at most once, that a notification opened the game.
class DefaultLocalNotificationsController final
    : public LocalNotificationsController,
      public engine::Injectable<DefaultLocalNotificationsController> {
public:
    // The usage limit's id; it must match the one under which the free gems cooldown is kept.
    static constexpr const char* FreeGemsByAdId = "ShopFreeGems";

    // Stores the addresses of its arguments, so they must outlive this component. It has to run
    // before Start, which needs the service and the events.
    void Construct(ILocalNotificationService& service, core::IUsageLimitService& usageLimits,
                   ILocalNotificationsEvents& events, core::IAnalyticsEventsSender& analytics,
                   engine::Time& time);

    std::vector<LocalNotificationData> GenerateLocalNotifications() override;
    void OnEnteredGameFromNotification(const std::string& notificationId) override;

    LocalNotificationsConfig _notificationsConfig;

protected:
    void Start() override;

private:
    core::IUsageLimitService* _usageLimits = nullptr;
    ILocalNotificationsEvents* _events = nullptr;
    core::IAnalyticsEventsSender* _analytics = nullptr;
    engine::Time* _time = nullptr;
    // Set after the delayed report has run, and never cleared, so one controller reports a single
    // opening.
    bool _enterFromNotificationSent = false;
    // True from the start of the delay until its callback runs.
    bool _waitingToReport = false;

    BOOST_DESCRIBE_CLASS(DefaultLocalNotificationsController, (), (_notificationsConfig), (), ())
};

/// The entry scene's notifications: the scene's controller, the events, the device service and the
/// opt-in service.
class LocalNotificationsInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

private:
    // Set in the scene. When it is empty, no controller is bound, but the events and both services
    // still are.
    engine::Handle<DefaultLocalNotificationsController> _defaultLocalNotificationsController;

    BOOST_DESCRIBE_CLASS(LocalNotificationsInstaller, (engine::InstallerComponent), (), (),
                         (_defaultLocalNotificationsController))
};

}  // namespace game
