#pragma once

#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

/// Whether the player has rated the game (or asked never to be asked again).
class IRateUsRepository {
public:
    virtual ~IRateUsRepository() = default;
    /// Once set, never cleared.
    virtual void SetRateUsDone() = 0;
    virtual bool IsRateDone() const = 0;
};

class RateUsWriteCommand final : public BatchCommand {
public:
    explicit RateUsWriteCommand(bool hideForever) : HideForever(hideForever) {}
    void Execute() override { Save().RateUsSave.HideForever = HideForever; }
    bool HideForever;
};

class RateUsRepository final : public IRateUsRepository {
public:
    explicit RateUsRepository(ICommandApplier& save) : _save(save) {}
    void SetRateUsDone() override { _save.Apply(RateUsWriteCommand(true)); }
    bool IsRateDone() const override { return _save.Save().RateUsSave.HideForever; }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(RateUsRepository, (IRateUsRepository), (), (), ())
};

}  // namespace game
