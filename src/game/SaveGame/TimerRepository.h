#pragma once

// The saved timers, with their commands.

#include "core/Timers/ITimerRepository.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

/// Saves a timer's record; a force command, so a new persistent timer survives a crash right after.
class TimerWriteCommand final : public ForceCommand {
public:
    TimerWriteCommand(std::string id, core::TimerPersistence timerPersistence)
        : Id(std::move(id)), TimerPersistence(std::move(timerPersistence)) {}
    void Execute() override {
        Save().TimersSave.Timers.Set(
            Id, {TimerPersistence.StartTimestampMs, TimerPersistence.DurationMs, TimerPersistence.IsPaused});
    }
    std::string Id;
    core::TimerPersistence TimerPersistence;
};

/// Removes a timer's record with the next write: a timer killed before that finishes once more.
class TimerDeleteCommand final : public BatchCommand {
public:
    explicit TimerDeleteCommand(std::string id) : Id(std::move(id)) {}
    void Execute() override { Save().TimersSave.Timers.Remove(Id); }
    std::string Id;
};

class TimerRepository final : public core::ITimerRepository {
public:
    explicit TimerRepository(ICommandApplier& save) : _save(save) {}

    std::optional<core::TimerPersistence> GetTimerPersistence(std::string_view id) const override {
        const auto entry = _save.Save().TimersSave.Timers.TryGetValue(std::string(id));
        if (!entry) return std::nullopt;
        return core::TimerPersistence{std::string(id), entry->StartTimestampMs, entry->DurationMs,
                                      entry->IsPaused};
    }
    void SetTimerPersistence(std::string_view id, const core::TimerPersistence& timerPersistence) override {
        _save.Apply(TimerWriteCommand(std::string(id), timerPersistence));
    }
    void DeleteTimer(std::string_view id) override { _save.Apply(TimerDeleteCommand(std::string(id))); }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(TimerRepository, (core::ITimerRepository), (), (), ())
};

}  // namespace game
