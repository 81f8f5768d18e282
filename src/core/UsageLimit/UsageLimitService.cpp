/*
 * Counts uses of limited actions in the repository and lets a persistent timer per limit mark the
 * running period. `Initialize` indexes the configured limits, and `Register` then picks up a
 * period that was running before a restart. The first use starts a timer, and its end leads to
 * `PeriodEnded`, which clears the count and tells the listeners.
 */
#include "core/UsageLimit/UsageLimitService.h"

#include "engine/base/Log.h"

namespace core {

UsageLimitService::UsageLimitService(LimitsConfig& config, IUsageLimitRepository& repository,
                                     IUsageLimitEvents& events, ITimerService& timers)
    : _config(config), _repository(repository), _events(events), _timers(timers) {}

void UsageLimitService::Initialize() {
    // The map holds plain pointers; the limits themselves stay owned by `_config`.
    for (const auto& limit : _config._usageLimits)
        if (limit) _usageLimitConfigs.insert_or_assign(limit->GetId(), limit.get());
}

void UsageLimitService::Dispose() {
    _subscriptions.End();
    _events.OnTimerExpired().End();
    _events.OnMaxCountReached().End();
}

const IUsageLimitConfig* UsageLimitService::Find(std::string_view id) const {
    auto found = _usageLimitConfigs.find(id);
    return found == _usageLimitConfigs.end() ? nullptr : found->second;
}

// A passed config is kept by pointer, so it must outlive its use by this service.
void UsageLimitService::Register(std::string_view id, const IUsageLimitConfig* config) {
    if (config) _usageLimitConfigs.insert_or_assign(config->GetId(), config);
    if (!Find(id)) {
        engine::log::Error("No usage limit config for {}!", id);
        return;
    }
    // The finish callback has to be attached again to a restored timer, or the period would end
    // without clearing the count.
    if (ITimerObservable* running = _timers.TryLoadFromPersistence(id)) {
        // The id is copied into the callback, because the view may be gone when the timer fires.
        running->OnFinish([this, key = std::string(id)](const TimerEventData&) { PeriodEnded(key); })
            .AddTo(_subscriptions);
        return;
    }
    _repository.SetCurrentUsage(id, 0);  // no period runs: none of its uses count any more
}

void UsageLimitService::IncreaseCountFor(std::string_view id) {
    const int used = _repository.GetCurrentUsage(id);
    // A count of 0 alone is not enough: with a timer already active, a second one would be created
    // for the same period.
    if (used == 0 && !_timers.IsActive(id)) {  // the first use of a period starts it
        constexpr std::int64_t MillisecondsPerSecond = 1000;
        _timers.CreateTimer(id)
            .Wait(_config.GetPeriodInSeconds(id) * MillisecondsPerSecond)
            .AsPersistent()
            .OnFinish([this, key = std::string(id)](const TimerEventData&) { PeriodEnded(key); })
            .AddTo(_subscriptions);
    }
    _repository.SetCurrentUsage(id, used + 1);
    // With a maximum of 3, the third use publishes, and so does a fourth in the same period.
    if (used + 1 >= _config.GetMaxCountPerPeriod(id)) _events.OnMaxCountReached().Publish(std::string(id));
}

void UsageLimitService::PeriodEnded(const std::string& id) {
    // Cleared before publishing, so a listener that asks for the count gets 0.
    _repository.SetCurrentUsage(id, 0);
    _events.OnTimerExpired().Publish(id);
}

bool UsageLimitService::IsOnCooldown(std::string_view id) const {
    // A full count does not block by itself; without an active timer the answer is false.
    if (_repository.GetCurrentUsage(id) < GetMaxAdsPerPeriod(id)) return false;
    return _timers.IsActive(id);
}

float UsageLimitService::GetTimeLeft(std::string_view id) const {
    return static_cast<float>(_timers.GetRemainingTimeInSeconds(id));
}

int UsageLimitService::GetMaxAdsPerPeriod(std::string_view id) const {
    if (const IUsageLimitConfig* limit = Find(id)) return limit->GetMaxCountPerPeriod();
    engine::log::Error("No usage limit config for {}!", id);
    return 0;
}

}  // namespace core
