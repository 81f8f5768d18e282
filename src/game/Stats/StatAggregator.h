#pragma once

// One live stat of a run.

#include "engine/base/Lifetime.h"
#include "engine/rx/Subject.h"
#include "game/Stats/Stat.h"

#include <memory>
#include <string>

#include <string_view>

namespace game {

/// One live stat of a run. Readers keep the aggregator, read `CachedValue()` whenever they need the
/// value and subscribe to `OnChange()` to act on changes. Every recompute starts from the sources; a
/// result less than 0.001 away from the cached value is no change: the value stays and nothing is
/// announced, so a slow drift is announced once it has built up.
class StatAggregator {
public:
    static constexpr double ChangeThreshold = 0.001;

    virtual ~StatAggregator() = default;
    StatAggregator() = default;
    StatAggregator(const StatAggregator&) = delete;
    StatAggregator& operator=(const StatAggregator&) = delete;

    /// The aggregator's own name (not always its key).
    virtual std::string_view SourceId() const = 0;
    /// Subscribes to the sources, computes once (announcing a value 0.001 or more away from 0) and
    /// returns itself.
    virtual StatAggregator& Initialize() = 0;
    /// Ends the subscriptions, then the change subject.
    void Dispose() {
        _disposable.End();
        _onChange.End();
    }

    /// 0 until the first recompute.
    double CachedValue() const { return _cachedValue; }
    /// A contribution holding the current value, named after the aggregator. It does not follow
    /// later changes.
    std::shared_ptr<Stat<double>> GetStat() const {
        return std::make_shared<Stat<double>>(_cachedValue, std::string(SourceId()));
    }
    /// Announced after `CachedValue` was replaced; subscribers run synchronously.
    engine::Subject<>& OnChange() { return _onChange; }

protected:
    /// The value from the current sources.
    virtual double Compute() const = 0;
    void Recompute() {
        const double value = Compute();
        if (value - _cachedValue < ChangeThreshold && _cachedValue - value < ChangeThreshold) return;
        _cachedValue = value;
        _onChange.Publish();
    }
    /// Owns the subscriptions to the sources.
    engine::Lifetime& Disposable() { return _disposable; }

private:
    double _cachedValue = 0.0;
    engine::Subject<> _onChange;
    engine::Lifetime _disposable;
};

}  // namespace game
