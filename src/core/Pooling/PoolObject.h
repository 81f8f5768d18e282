#pragma once

// The component that every pooled object carries.

#include "engine/base/Lifetime.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <vector>

namespace core {

class IPoolService;

/// The component every pooled object carries: which pool it belongs to and whether it rests there.
/// A pool calls `Activate` when it hands the object out and `Deactivate` when it takes it back;
/// kinds add their effect's start and stop to those two steps.
class PoolObject : public engine::Component {
public:
    /// The identity of the template the object was copied from: its pool's key.
    int OriginalPrefabID = 0;
    /// True while the object rests in its pool; only `Activate` and `Deactivate` change it.
    bool IsInPool = true;
    /// The service that made the object; null for an object placed by hand.
    IPoolService* PoolService = nullptr;

    virtual void Activate();
    virtual void Deactivate();

    /// Gives the object back to its pool; an object that rests there already is left alone.
    void ReturnToPool();

protected:
    /// Returns the object after `seconds` of game time, unless it rests in its pool by then; the
    /// wait ends with the object, not when something else returns it earlier.
    void ReturnAfter(double seconds);

    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<engine::Disposable>> _timedReturns;

    BOOST_DESCRIBE_CLASS(PoolObject, (), (), (), ())
};

}  // namespace core
