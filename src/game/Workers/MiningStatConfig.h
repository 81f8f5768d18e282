#pragma once

#include <boost/describe/class.hpp>

namespace game {

/// The designers' base values of the workers; the run's mining stats start from these.
class IBaseMiningStatConfig {
public:
    virtual ~IBaseMiningStatConfig() = default;
    virtual int MinerCount() const = 0;
    /// Stones a worker mines per second.
    virtual double MineSpeed() const = 0;
    /// Stones a worker carries.
    virtual double MinerCapacity() const = 0;
    /// Units a worker walks per second.
    virtual double MinerMoveSpeed() const = 0;
};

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
