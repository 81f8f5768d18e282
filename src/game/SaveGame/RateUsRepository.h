#pragma once

// The saved rate-us answer, with its command.

#include "game/RateUs/RateUs.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

class RateUsWriteCommand final : public BatchCommand {
public:
    explicit RateUsWriteCommand(bool hideForever) : HideForever(hideForever) {}
    void Execute() override { Save().RateUsSave.HideForever = HideForever; }
    bool HideForever;
};

/// The flag changes the save at once and reaches the file with the next write.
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
