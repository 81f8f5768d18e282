#pragma once

// Timed events from a remote schedule, with their saved state.

#include "core/Timers/ITimeProvider.h"
#include "core/Timers/ITimerService.h"
#include "engine/base/Lifetime.h"
#include "engine/rx/Subject.h"
#include "game/Online/RemoteConfig.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// One event of a remote schedule; dates in Unix seconds.
struct ScheduleEventConfig;

/// A machine's working record of the current event; `EventId` -1 means none.
enum class ScheduleEventState { None = 0, ReceivedRemoteConfig = 1, WaitingToStart = 2, InProgress = 3 };

struct ScheduleEventModel {
    std::int32_t EventId = -1;
    ScheduleEventState State = ScheduleEventState::None;
    std::int64_t StartDate = 0;  // Unix seconds, offset zero
    std::int64_t EndDate = 0;
    std::int32_t RotationId = 0;
};

struct ScheduleEventConfig {
    std::int32_t Id = 0;
    std::int32_t RotationId = 0;
    std::int64_t StartDate = 0;
    std::int64_t EndDate = 0;

    bool IsUpdatingModelSettings(const ScheduleEventModel& model) const {
        return RotationId != model.RotationId || StartDate != model.StartDate || EndDate != model.EndDate;
    }
    static ScheduleEventConfig FromModel(const ScheduleEventModel& model) {
        return {model.EventId, model.RotationId, model.StartDate, model.EndDate};
    }
    bool operator==(const ScheduleEventConfig&) const = default;
};
BOOST_DESCRIBE_STRUCT(ScheduleEventConfig, (), (Id, RotationId, StartDate, EndDate))

struct ScheduleEventConfigData {
    enum class State { Waiting = 0, Running = 1, NothingScheduled = 2 };
    State CurrentState = State::NothingScheduled;
    std::optional<ScheduleEventConfig> Event;
};

struct ScheduleConfig {
    std::vector<ScheduleEventConfig> EventDates;

    /// The first event that has not started (waiting), else the first that has not ended
    /// (running); nothing once every event has ended. The walk stops at the first event not ended.
    ScheduleEventConfigData GetCurrentOrNextEvent(std::int64_t currentTime) const;
};
BOOST_DESCRIBE_STRUCT(ScheduleConfig, (), (EventDates))

class IScheduleEventRepository {
public:
    virtual ~IScheduleEventRepository() = default;
    virtual std::optional<ScheduleEventModel> TryGet(const std::string& eventTypeId) const = 0;
    virtual void ClearCurrentEvent(const std::string& eventTypeId) = 0;
    virtual void SaveEventState(const std::string& eventTypeId, const ScheduleEventConfig& remoteConfig) = 0;
};

class ScheduleEventWriteCommand final : public BatchCommand {
public:
    ScheduleEventWriteCommand(std::string eventTypeId, ScheduleEventConfig remoteConfig)
        : EventTypeId(std::move(eventTypeId)), RemoteConfig(remoteConfig) {}
    void Execute() override {
        Save().ScheduleEventSave.Events.Set(EventTypeId, {RemoteConfig.Id, RemoteConfig.StartDate,
                                                          RemoteConfig.EndDate, RemoteConfig.RotationId});
    }
    std::string EventTypeId;
    ScheduleEventConfig RemoteConfig;
};

class ScheduleEventDeleteCommand final : public BatchCommand {
public:
    explicit ScheduleEventDeleteCommand(std::string eventTypeId) : EventTypeId(std::move(eventTypeId)) {}
    void Execute() override { Save().ScheduleEventSave.Events.Remove(EventTypeId); }
    std::string EventTypeId;
};

class ScheduleEventRepository final : public IScheduleEventRepository {
public:
    explicit ScheduleEventRepository(ICommandApplier& commandApplier) : _commandApplier(commandApplier) {}
    std::optional<ScheduleEventModel> TryGet(const std::string& eventTypeId) const override;
    void ClearCurrentEvent(const std::string& eventTypeId) override;
    void SaveEventState(const std::string& eventTypeId, const ScheduleEventConfig& remoteConfig) override;

private:
    ICommandApplier& _commandApplier;

    BOOST_DESCRIBE_CLASS(ScheduleEventRepository, (IScheduleEventRepository), (), (), ())
};

/// Runs the timed events of one event type from a remote schedule: waits for the next event's
/// start, announces it, keeps it in the save while it runs and finishes it after its end. A
/// running event continues after a restart, with dates the schedule may have corrected.
class ScheduleEventStateMachine {
public:
    ScheduleEventStateMachine(std::string eventTypeId, game::FirebaseConfig<ScheduleConfig>& schedule,
                              IScheduleEventRepository& repository, IRemoteConfigEvents& remoteConfigEvents,
                              core::ITimeProvider& timeProvider, core::ITimerService& timerService);
    ~ScheduleEventStateMachine() { Dispose(); }
    ScheduleEventStateMachine(const ScheduleEventStateMachine&) = delete;
    ScheduleEventStateMachine& operator=(const ScheduleEventStateMachine&) = delete;

    void Init();
    void Dispose();

    /// The first event of the schedule with this id.
    std::optional<ScheduleEventConfig> GetConfig(std::int32_t eventId) const;
    game::FirebaseConfig<ScheduleConfig>& FirebaseConfig() { return _schedule; }
    const ScheduleEventModel& Model() const { return _model; }
    std::string TimerId() const { return "ScheduleEvent." + _eventTypeId; }

    engine::Subject<std::int32_t> EventStartOrContinue;
    engine::Subject<std::int32_t> EventFinished;

private:
    void UpdateState();
    /// Takes the event on show now, or the next one, from the schedule; false when none is.
    bool TakeCurrentOrNextEvent();
    /// The event's one timer, due at `dueUnixSeconds`; it replaces any earlier one.
    void SetTimer(std::int64_t dueUnixSeconds, std::function<void()> onDue);
    bool HasSchedule() const { return _schedule.Value.has_value(); }

    std::string _eventTypeId;
    game::FirebaseConfig<ScheduleConfig>& _schedule;
    IScheduleEventRepository& _repository;
    IRemoteConfigEvents& _remoteConfigEvents;
    core::ITimeProvider& _timeProvider;
    core::ITimerService& _timerService;
    ScheduleEventModel _model;
    engine::Lifetime _subscriptions;
    bool _subscribedToFetch = false;
    bool _disposed = false;
};

}  // namespace game
