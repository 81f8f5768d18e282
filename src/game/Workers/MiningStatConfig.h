#pragma once

// The designer's base values of the workers, loaded by name.

#include "game/Workers/IBaseMiningStatConfig.h"

#include <boost/describe/class.hpp>

namespace game {

/// Loaded by the name "MiningStatConfig".
class MiningStatConfig final : public IBaseMiningStatConfig {
public:
    int MinerCount() const override { return _minerCount; }
    double MineSpeed() const override { return _mineSpeed; }
    double MinerCapacity() const override { return _minerCapacity; }
    double MinerMoveSpeed() const override { return _minerMoveSpeed; }

private:
    int _minerCount = 1;
    double _mineSpeed = 1.0;
    double _minerCapacity = 5.0;
    double _minerMoveSpeed = 2.0;

    BOOST_DESCRIBE_CLASS(MiningStatConfig, (IBaseMiningStatConfig), (), (),
                         (_minerCount, _mineSpeed, _minerCapacity, _minerMoveSpeed))
};

}  // namespace game
