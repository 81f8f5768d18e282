#pragma once

// The workers' base values as the stats read them.

namespace game {

/// The designer's base values of the workers.
class IBaseMiningStatConfig {
public:
    virtual ~IBaseMiningStatConfig() = default;
    virtual int MinerCount() const = 0;
    virtual double MineSpeed() const = 0;
    virtual double MinerCapacity() const = 0;
    virtual double MinerMoveSpeed() const = 0;
};

}  // namespace game
