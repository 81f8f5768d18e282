/*
 * Starts one endless tween that spins the owner about its z axis.
 */
#include "game/UIUtils/RotateUI.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

RAILHEAD_COMPONENT(game::RotateUI);

namespace game {
namespace {

constexpr float FullTurnDegrees = -360.0f;  // clockwise as the screen shows it

}  // namespace

void RotateUI::Start() {
    auto* tweens = World().System<engine::Tweens>();
    if (!tweens) return;
    // Any other mode tweens from 0 to 0, so the object stays unturned.
    const float turn = _rotateMode == RotateMode::FastBeyond360 ? FullTurnDegrees : 0.0f;
    engine::Handle<engine::GameObject> object = &Owner();
    auto tween = engine::Tween::FromTo<float>(0.0f, turn, _rotationDuration, [object](float degrees) {
        if (auto* target = object.Get()) target->Transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    });
    // Restart jumps from -360 to 0, the same orientation, and linear easing keeps the speed even
    // across the seam: 10 seconds a turn is 36 degrees a second.
    tween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart).SetTarget(Owner());
    tweens->Play(Lifetime(), std::move(tween));
}

}  // namespace game
