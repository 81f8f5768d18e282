#pragma once

// Shows scene objects only while an unlock asset's conditions hold.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class IUnlockService;

/// Shows its objects only while an unlock asset's conditions hold, as they stand when the scene
/// starts: a feature's button appears from the first visit after it unlocked.
class FeatureContentUnlocker final : public engine::Component,
                                     public engine::Injectable<FeatureContentUnlocker> {
public:
    void Construct(IUnlockService& unlocks) { _unlockService = &unlocks; }

protected:
    void Start() override;

private:
    IUnlockService* _unlockService = nullptr;
    std::vector<engine::Handle<engine::GameObject>> _contents;
    std::string _unlockConfig;  // the unlock asset's name

    BOOST_DESCRIBE_CLASS(FeatureContentUnlocker, (), (), (), (_contents, _unlockConfig))
};

}  // namespace game
