#pragma once

// The saved play time, with its command.

#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace game {

class IPlayTimeTrackerRepository {
public:
    virtual ~IPlayTimeTrackerRepository() = default;
    virtual void AddPlayTime(std::int64_t playTime) = 0;
};

/// Adds to the play time; a batch command, so play time alone never causes a write.
class PlayTimeWriteCommand final : public BatchCommand {
public:
    explicit PlayTimeWriteCommand(std::int64_t playTime) : PlayTime(playTime) {}
    void Execute() override { Save().PlayTimeInSeconds += PlayTime; }
    std::int64_t PlayTime;  // seconds
};

class PlayTimeTrackerRepository final : public IPlayTimeTrackerRepository {
public:
    explicit PlayTimeTrackerRepository(ICommandApplier& save) : _save(save) {}
    void AddPlayTime(std::int64_t playTime) override { _save.Apply(PlayTimeWriteCommand(playTime)); }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(PlayTimeTrackerRepository, (IPlayTimeTrackerRepository), (), (), ())
};

}  // namespace game
