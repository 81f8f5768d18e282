#pragma once

#include "engine/rx/Subject.h"

namespace game {

/// One live stat of a run. Readers keep the aggregator, read `CachedValue()` whenever they need the
/// value and subscribe to `OnChange()` to act on changes. A change smaller than 0.001 is not one:
/// the value stays and nothing is announced.
class StatAggregator {
public:
    static constexpr double ChangeThreshold = 0.001;

    virtual ~StatAggregator() = default;

    /// 0 until the first recompute.
    double CachedValue() const { return _cachedValue; }
    /// Announced after `CachedValue` was replaced.
    engine::Subject<>& OnChange() { return _onChange; }

protected:
    /// Takes a newly computed value; announces it when it moved by at least the threshold.
    void Update(double value) {
        if (value - _cachedValue < ChangeThreshold && _cachedValue - value < ChangeThreshold) return;
        _cachedValue = value;
        _onChange.Publish();
    }

private:
    double _cachedValue = 0.0;
    engine::Subject<> _onChange;
};

}  // namespace game
