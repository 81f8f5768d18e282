/*
 * Drives one event type through its schedule and keeps the running event in the save. Init either
 * resumes a saved event or starts from the remote schedule; from there UpdateState moves through
 * the states by calling itself, and timers or a config fetch call back in later. An event reaches
 * the save when it starts, not while it is awaited. When its end timer fires, Init runs again,
 * finds the record, clears it and announces the finish.
 */
#include "game/Online/ScheduleEvents.h"

#include "game/Online/RemoteConfigJson.h"

namespace game {

// FirebaseConfig's Initialize sees just a declaration of ParseJson, so this instantiation gives
// the linker the body for ScheduleConfig.
template ScheduleConfig remote_config_detail::ParseJson<ScheduleConfig>(std::string_view);

// List order decides. With events 100 to 200 and 300 to 400, time 150 gives the first as running;
// time 200 gives the second as waiting, because an end date equal to now counts as ended.
ScheduleEventConfigData ScheduleConfig::GetCurrentOrNextEvent(std::int64_t currentTime) const {
    for (const ScheduleEventConfig& event : EventDates) {
        if (event.StartDate > currentTime) return {ScheduleEventConfigData::State::Waiting, event};
        if (event.EndDate > currentTime) return {ScheduleEventConfigData::State::Running, event};
    }
    return {ScheduleEventConfigData::State::NothingScheduled, std::nullopt};
}

std::optional<ScheduleEventModel> ScheduleEventRepository::TryGet(const std::string& eventTypeId) const {
    const auto saved = _commandApplier.Save().ScheduleEventSave.Events.TryGetValue(eventTypeId);
    if (!saved) return std::nullopt;
    // The save holds no state, so the model comes back as None and Init sets the real one.
    return ScheduleEventModel{saved->CurrentEventId, ScheduleEventState::None, saved->StartDate,
                              saved->EndDate, saved->RotationId};
}

void ScheduleEventRepository::ClearCurrentEvent(const std::string& eventTypeId) {
    _commandApplier.Apply(ScheduleEventDeleteCommand(eventTypeId));
}

void ScheduleEventRepository::SaveEventState(const std::string& eventTypeId,
                                             const ScheduleEventConfig& remoteConfig) {
    _commandApplier.Apply(ScheduleEventWriteCommand(eventTypeId, remoteConfig));
}

ScheduleEventStateMachine::ScheduleEventStateMachine(std::string eventTypeId,
                                                     game::FirebaseConfig<ScheduleConfig>& schedule,
                                                     IScheduleEventRepository& repository,
                                                     IRemoteConfigEvents& remoteConfigEvents,
                                                     core::ITimeProvider& timeProvider,
                                                     core::ITimerService& timerService)
    : _eventTypeId(std::move(eventTypeId)),
      _schedule(schedule),
      _repository(repository),
      _remoteConfigEvents(remoteConfigEvents),
      _timeProvider(timeProvider),
      _timerService(timerService) {}

std::optional<ScheduleEventConfig> ScheduleEventStateMachine::GetConfig(std::int32_t eventId) const {
    // The schedule's optional may be empty, before a fetch or after one without a value, and must
    // not be dereferenced then.
    if (!HasSchedule()) return std::nullopt;
    for (const ScheduleEventConfig& event : _schedule.Value->EventDates)
        if (event.Id == eventId) return event;
    return std::nullopt;
}

void ScheduleEventStateMachine::Init() {
    if (_disposed) return;
    std::optional<ScheduleEventModel> saved = _repository.TryGet(_eventTypeId);
    // A saved id of -1 counts as no event, just like a missing record.
    if (!saved || saved->EventId == -1) {
        _model = ScheduleEventModel{};
        UpdateState();
        return;
    }
    _model = *saved;
    // The schedule may move a saved event: saved end 200, remote end 300, and at time 250 it goes
    // on. An event no longer in the schedule keeps its saved dates.
    if (const auto remote = GetConfig(_model.EventId); remote && remote->IsUpdatingModelSettings(_model)) {
        _repository.SaveEventState(_eventTypeId, *remote);
        if (auto corrected = _repository.TryGet(_eventTypeId)) _model = *corrected;
    }
    if (_timeProvider.CurrentTimeSeconds() < _model.EndDate) {
        _model.State = ScheduleEventState::InProgress;
        UpdateState();
        return;
    }
    // The id is copied and the record cleared before the announcement, so a subscriber may call
    // Init from it and get the next event. No timer is set on this path; the search goes on with
    // another Init.
    const std::int32_t finished = _model.EventId;
    _repository.ClearCurrentEvent(_eventTypeId);
    EventFinished.Publish(finished);
}

void ScheduleEventStateMachine::UpdateState() {
    if (_disposed) return;
    switch (_model.State) {
        case ScheduleEventState::None:
            if (HasSchedule()) {
                _model.State = ScheduleEventState::ReceivedRemoteConfig;
                UpdateState();
            } else if (!_subscribedToFetch) {
                // The flag keeps a repeated Init from subscribing a second time.
                _subscribedToFetch = true;
                _remoteConfigEvents.OnConfigsFetched().Subscribe(_subscriptions, [this](engine::Unit) {
                    _model.State = ScheduleEventState::ReceivedRemoteConfig;
                    UpdateState();
                });
            }
            break;
        case ScheduleEventState::ReceivedRemoteConfig:
            // When nothing is scheduled, the state stays here and no timer is set.
            if (TakeCurrentOrNextEvent()) UpdateState();
            break;
        case ScheduleEventState::WaitingToStart:
            SetTimer(_model.StartDate, [this] {
                _model.State = ScheduleEventState::InProgress;
                UpdateState();
            });
            break;
        case ScheduleEventState::InProgress:
            EventStartOrContinue.Publish(_model.EventId);
            // A subscriber may dispose the machine during the announcement; saving or setting a
            // timer after that would outlive the disposal.
            if (_disposed) return;
            _repository.SaveEventState(_eventTypeId, ScheduleEventConfig::FromModel(_model));
            // Init checks the dates again at the end, so an event whose end was moved later
            // continues and is announced again.
            SetTimer(_model.EndDate, [this] { Init(); });
            break;
    }
}

bool ScheduleEventStateMachine::TakeCurrentOrNextEvent() {
    // A fetch that left the schedule empty schedules nothing.
    if (!HasSchedule()) return false;
    const ScheduleEventConfigData lookup =
        _schedule.Value->GetCurrentOrNextEvent(_timeProvider.CurrentTimeSeconds());
    if (lookup.CurrentState == ScheduleEventConfigData::State::NothingScheduled) return false;
    // Event is filled for both remaining outcomes, so reading it needs no further check.
    _model.EventId = lookup.Event->Id;
    _model.StartDate = lookup.Event->StartDate;
    _model.EndDate = lookup.Event->EndDate;
    _model.RotationId = lookup.Event->RotationId;
    _model.State = lookup.CurrentState == ScheduleEventConfigData::State::Waiting
                       ? ScheduleEventState::WaitingToStart
                       : ScheduleEventState::InProgress;
    return true;
}

void ScheduleEventStateMachine::SetTimer(std::int64_t dueUnixSeconds, std::function<void()> onDue) {
    // The id comes from the event type, so the earlier timer has to go before a new one takes its
    // id.
    _timerService.CancelTimer(TimerId(), false);
    _timerService.CreateTimer(TimerId())
        .Due(dueUnixSeconds * 1000)
        .AsRuntime()
        .OnFinish([onDue = std::move(onDue)](const core::TimerEventData&) { onDue(); })
        .AddTo(_subscriptions);
}

void ScheduleEventStateMachine::Dispose() {
    if (_disposed) return;
    // Set before the teardown, so a callback that arrives during it finds Init and UpdateState
    // doing nothing. The destructor calls Dispose too, hence the early return.
    _disposed = true;
    _subscriptions.End();
    EventStartOrContinue.End();
    EventFinished.End();
    _timerService.CancelTimer(TimerId(), false);
}

}  // namespace game
