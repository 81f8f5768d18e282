#include "game/UIUtils/ScreenClickFeedback.h"

#include "engine/assets/Registry.h"
#include "engine/base/Input.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RectTransform.h"

RAILHEAD_COMPONENT(game::ScreenClickFeedback);

namespace game {

void ScreenClickFeedback::Update() {
    auto* particles = touchParticleSystem.Get();
    if (!_input || !particles || !_input->Pointer().released) return;
    if (auto* rect = engine::ui::RectTransform::Of(particles->Owner())) {
        rect->MoveToWindowPoint(_input->Pointer().position);
        // The burst leaves this frame, before the frame's own layout: place it now.
        engine::ui::ForceLayout(*rect);
    }
    particles->Play();
}

}  // namespace game
