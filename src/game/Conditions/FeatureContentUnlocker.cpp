#include "game/Conditions/FeatureContentUnlocker.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "game/Conditions/Conditions.h"

RAILHEAD_COMPONENT(game::FeatureContentUnlocker);

namespace game {

void FeatureContentUnlocker::Start() {
    if (!_unlockService || _unlockConfig.empty()) return;
    const auto config = engine::resources::Load<UnlockConfig>(_unlockConfig);
    if (!config) return;
    for (const auto& handle : _contents) {
        // Evaluated afresh for each object: a timed condition started by the first counts for the rest.
        const bool unlocked = _unlockService->IsUnlocked(config->Conditions, AnonymousEntry(_unlockConfig));
        if (auto* content = handle.Get()) content->SetActive(unlocked);
    }
}

}  // namespace game
