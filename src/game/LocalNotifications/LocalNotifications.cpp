/*
 * Schedules reminders when the application loses focus and cancels them when it returns. On the
 * way out the controller builds a fresh list and passes each entry through the service to the
 * device; on the way back it first asks which notification opened the game, then cancels. An
 * opening id is reported to analytics once, after a delay. Accepting reminders publishes an event,
 * which the controller answers by requesting the device's permission.
 */
#include "game/LocalNotifications/LocalNotifications.h"

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/UsageLimit/IUsageLimitService.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"
#include "platform/LocalNotifications.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

RAILHEAD_COMPONENT(game::DefaultLocalNotificationsController);
RAILHEAD_COMPONENT(game::LocalNotificationsInstaller);

namespace game {

namespace {

constexpr const char* NotificationsTable = "Main";

// A key missing from the table is returned as it is, so plain text in the settings shows
// unchanged.
std::string Localised(const std::string& key) {
    return core::QuenbryLocalization::KeyExists(key, NotificationsTable)
               ? core::QuenbryLocalization::Get(key, NotificationsTable)
               : key;
}

/// [-][d.]hh:mm:ss[.fffffff]
std::string SpanText(std::chrono::duration<double> span) {
    // For example, 90061.5 seconds is 1 day and 3661.5 seconds, which gives "1.01:01:01.5000000".
    double seconds = span.count();
    std::string text = seconds < 0 ? "-" : "";
    seconds = std::abs(seconds);
    // Rounding to ten-millionths before splitting lets a carry reach the minutes: 59.99999999
    // seconds becomes 600000000 ticks and prints as 00:01:00, not as 60 seconds.
    auto ticks = static_cast<std::int64_t>(std::llround(seconds * 1e7));
    const auto fraction = ticks % 10'000'000;
    auto whole = ticks / 10'000'000;
    const auto days = whole / 86400;
    whole %= 86400;
    if (days > 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
    if (fraction > 0) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace

std::string LocalNotificationViewData::Title() const { return Localised(_title); }
std::string LocalNotificationViewData::Body() const { return Localised(_body); }

void NativeLocalNotificationService::Initialize() {
    _device.Initialize();
    _initialized = true;
}

void NativeLocalNotificationService::ScheduleNotification(const LocalNotificationData& data) {
    // The permission is checked on each call, so one granted later counts from the next scheduling
    // on.
    if (!_device.IsPermitted()) return;
    _device.Send({data.Title, data.Body, data.TimeDelay.count(), SmallIcon, LargeIcon, data.NotificationId});
}

void NativeLocalNotificationService::CancelAllNotifications() { _device.CancelAll(); }
std::string NativeLocalNotificationService::CheckIfOpenFromNotifications() {
    return _device.OpenedFromData();
}
void NativeLocalNotificationService::RequestPermission() { _device.RequestPermission(); }

void GameLocalNotificationsService::OnAccepted() {
    // Saved before the event goes out, so a listener that reads the opt-in already sees it
    // accepted.
    _repository.SetLocalNotificationsAccepted(true);
    _events.OnShowNativeLocalNotifications().Publish();
}

void LocalNotificationsController::Start() {
    // The service is also an IInitializable and may have been initialised already; the check keeps
    // the device from being initialised twice.
    if (Service && !Service->IsInitialized()) Service->Initialize();
    Lifetime().Add(World().OnAppEvents({.focus = [this](bool hasFocus) { OnApplicationFocus(hasFocus); }}));
}

void LocalNotificationsController::OnApplicationFocus(bool hasFocus) {
    if (!Service) return;
    if (!hasFocus) {
        // Nothing is sent to the device before its initialisation.
        if (!Service->IsInitialized()) return;
        for (const auto& entry : GenerateLocalNotifications()) {
            engine::log::Info("Schedule notification: {} {} {}", entry.Title, SpanText(entry.TimeDelay),
                              entry.NotificationId);
            Service->ScheduleNotification(entry);
        }
        return;
    }
    const auto openedFrom = Service->CheckIfOpenFromNotifications();
    if (!openedFrom.empty()) OnEnteredGameFromNotification(openedFrom);
    // The whole list is rebuilt at the next loss of focus, so delays count from the latest time
    // the player left.
    Service->CancelAllNotifications();
}

void DefaultLocalNotificationsController::Construct(ILocalNotificationService& service,
                                                    core::IUsageLimitService& usageLimits,
                                                    ILocalNotificationsEvents& events,
                                                    core::IAnalyticsEventsSender& analytics,
                                                    engine::Time& time) {
    Service = &service;
    _usageLimits = &usageLimits;
    _events = &events;
    _analytics = &analytics;
    _time = &time;
}

void DefaultLocalNotificationsController::Start() {
    // The base step initialises the service and starts watching focus; without it no reminder
    // would be scheduled.
    LocalNotificationsController::Start();
    if (!_events) return;
    // First() limits this to one permission request per controller, however often the player
    // accepts.
    _events->OnShowNativeLocalNotifications().First().Subscribe(Lifetime(), [this](engine::Unit) {
        if (Service) Service->RequestPermission();
    });
}

std::vector<LocalNotificationData> DefaultLocalNotificationsController::GenerateLocalNotifications() {
    std::vector<LocalNotificationData> list;
    auto add = [&list](const LocalNotificationViewData& view, std::chrono::duration<double> delay) {
        list.push_back({view.Title(), view.Body(), delay, view.NotificationId()});
    };
    // The settings are in minutes and the delay in seconds: 1440 minutes becomes 86400 seconds.
    for (const auto* offline :
         {&_notificationsConfig._24HoursOfflineData, &_notificationsConfig._36HoursOfflineData,
          &_notificationsConfig._72HoursOfflineData})
        add(*offline, std::chrono::duration<double>(offline->NotificationScheduleDelayInMinutes() * 60.0));
    // Added only while the cooldown runs, with the time left as its delay, so the reminder falls
    // due as the cooldown ends.
    if (_usageLimits && _usageLimits->IsOnCooldown(FreeGemsByAdId))
        add(_notificationsConfig._shopFreeGemsByAdData,
            std::chrono::duration<double>(_usageLimits->GetTimeLeft(FreeGemsByAdId)));
    // Feature entries go in unchanged: their texts are not localised here, and they stay for later
    // rounds until their feature clears them.
    for (const auto& [feature, entries] : FeatureLocalNotifications)
        list.insert(list.end(), entries.begin(), entries.end());
    return list;
}

namespace {

// The callback is taken by value so that it lives in the coroutine across the wait. The time
// object is held by reference and must outlive it.
engine::Task<> ReportAfterDelay(engine::Time& time, double seconds, std::function<void()> report) {
    co_await time.Delay(seconds);
    report();
}

}  // namespace

void DefaultLocalNotificationsController::OnEnteredGameFromNotification(const std::string& notificationId) {
    // Focus may return several times within the wait. The waiting flag keeps a second report from
    // starting meanwhile, and the sent flag blocks later ones.
    if (_enterFromNotificationSent || _waitingToReport || !_time) return;
    _waitingToReport = true;
    ReportAfterDelay(*_time, 5.0, [this, notificationId] {
        _waitingToReport = false;
        if (_enterFromNotificationSent) return;
        // The notification's id itself serves as the event name.
        if (_analytics) _analytics->RecordEvent(notificationId);
        _enterFromNotificationSent = true;
    }).Start(*this);
}

void LocalNotificationsInstaller::Install(engine::Container& container) {
    // The controller is a scene object, so the existing instance is bound, and only when the
    // handle resolves. Binding it under its base type lets features ask for
    // LocalNotificationsController.
    if (_defaultLocalNotificationsController)
        container.Bind<DefaultLocalNotificationsController>()
            .Under<LocalNotificationsController>()
            .FromInstance(*_defaultLocalNotificationsController);
    container.Bind<LocalNotificationsEvents>().Interfaces().AsSingle();
    container.Bind<NativeLocalNotificationService>().InterfacesAndSelf().AsSingle();
    container.Bind<GameLocalNotificationsService>().Self().AsSingle();
}

}  // namespace game
