#pragma once

// The system that runs tweens on the frame loop.

#include "engine/base/Lifetime.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Clock;
class Transform;
class World;

/// Runs tweens on the frame loop, in its task phase: game-time tweens stand still at time scale
/// 0, unscaled ones play on. Every tween has an owner and ends quietly with it (or with its target
/// object), so a scene unloaded under running tweens leaves nothing behind that touches it. A
/// tween played during a frame shows its start in that frame and moves from the next one. One per
/// world; the composition root makes it after the world and hands it out, and it provides itself
/// to the world (`world.System<Tweens>()`) for components made from data.
class Tweens {
public:
    explicit Tweens(World& world);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Plays `tween` until it ends or `owner` ends.
    Tween Play(Lifetime& owner, Tween tween);

    template <typename T>
    Tween To(Lifetime& owner, std::function<T()> get, std::function<void(T)> set, T to, double duration) {
        return Play(owner, Tween::To<T>(std::move(get), std::move(set), std::move(to), duration));
    }
    template <typename T>
    Tween FromTo(Lifetime& owner, T from, T to, double duration, std::function<void(T)> set) {
        return Play(owner, Tween::FromTo<T>(std::move(from), std::move(to), duration, std::move(set)));
    }
    Tween Sequence(Lifetime& owner) { return Play(owner, Tween::Sequence()); }

    /// Tweens running now.
    std::size_t Count() const;

private:
    void Run();

    World& _world;
    engine::Clock& _clock;
    std::vector<std::shared_ptr<detail::TweenCore>> _running;
    Disposable _hook;
};

// Tweens of a transform's local position, scale and rotation. They end quietly when the
// transform's object is gone.
Tween MoveTo(Transform& transform, const glm::vec3& localPosition, double duration);
Tween ScaleTo(Transform& transform, const glm::vec3& localScale, double duration);
Tween RotateTo(Transform& transform, const glm::quat& localRotation, double duration);
/// Pushes the scale by `strength` and springs back: `vibrato` swings, each backward swing
/// `elasticity` (0 to 1) as far as the forward ones.
Tween PunchScale(Transform& transform, const glm::vec3& strength, double duration, int vibrato = 10,
                 float elasticity = 1.0f);
/// Shakes the position by up to `strength`, dying down, and ends where it started.
Tween ShakePosition(Transform& transform, const glm::vec3& strength, double duration, int vibrato = 10);
/// Shakes the rotation by up to `degrees` about each axis, dying down, and ends where it started.
Tween ShakeRotation(Transform& transform, const glm::vec3& degrees, double duration, int vibrato = 10);

}  // namespace engine
