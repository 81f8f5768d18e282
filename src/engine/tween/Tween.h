#pragma once

// Tweens: a value moved from one state to another over time, alone or in sequences.

#include "engine/base/Lifetime.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class LoopType {
    Restart,  // each loop starts again from the start
    Yoyo,     // every other loop runs backwards
};

/// Blends two values: numbers and vectors in a straight line, rotations along the shorter arc,
/// colours channel by channel.
template <typename T>
T Lerp(const T& from, const T& to, double t) {
    const auto f = static_cast<float>(t);
    if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<T>(from + (to - from) * t);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return glm::slerp(from, to, f);
    } else if constexpr (requires { from.r, from.g, from.b, from.a; }) {
        T result = from;
        result.r = from.r + (to.r - from.r) * f;
        result.g = from.g + (to.g - from.g) * f;
        result.b = from.b + (to.b - from.b) * f;
        result.a = from.a + (to.a - from.a) * f;
        return result;
    } else {
        return from + (to - from) * f;
    }
}

namespace detail {

/// The state of one tween or sequence. Time runs through an optional delay, then `loops` loops
/// of `duration` each; the eased progress of each loop is handed to `ApplyAt`.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // Guards: the tween ends quietly once its owner or its target is gone.
    std::weak_ptr<bool> owner;
    bool hasOwner = false;
    std::shared_ptr<ObjectState> target;

    // State
    double elapsed = 0;
    bool begun = false;
    bool ended = false;
    bool completed = false;
    bool inSequence = false;
    // What a tween inside a sequence shows, so it writes its start or end once and then leaves
    // the property to its neighbours.
    enum class Shown { Nothing, Start, Between, End } shown = Shown::Nothing;
    std::uint64_t playedOnFrame = 0;
    bool played = false;

    /// Moves time on; false once the tween has ended (completed, killed or orphaned).
    bool Advance(double seconds);
    /// Jumps to the end and completes (the end of the current loop for an endless tween).
    void Complete();
    void Kill() { ended = true; }
    /// Inside a sequence: shows the state `local` seconds after the tween's slot began.
    void Seek(double local);

    bool Guarded();
    double Total() const;  // loops only, without the delay; infinite when endless
    double EasedProgress(double linear) const;

protected:
    /// Called once, when the tween first shows a state: where "from its current value" is read.
    virtual void Begin() {}
    /// Shows linear progress `linear` of loop `loop`.
    virtual void ApplyAt(double linear, int loop) = 0;

private:
    void Goto(double active, bool atEnd);
};

template <typename T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T to)
        : _get(std::move(get)), _set(std::move(set)), _to(std::move(to)) {}
    void SetFrom(T from) { _from = std::move(from); }

protected:
    void Begin() override {
        if (!_from) _from = _get ? _get() : _to;
    }
    void ApplyAt(double linear, int) override { _set(Lerp(*_from, _to, EasedProgress(linear))); }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _to;
    std::optional<T> _from;
};

/// A tween whose value is a function of its start and the progress: punches and shakes.
template <typename T>
class ShapeTween final : public TweenCore {
public:
    ShapeTween(std::function<T()> get, std::function<void(T)> set, std::function<T(const T&, double)> shape)
        : _get(std::move(get)), _set(std::move(set)), _shape(std::move(shape)) {}

protected:
    void Begin() override { _start = _get(); }
    void ApplyAt(double linear, int) override { _set(_shape(_start, EasedProgress(linear))); }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    std::function<T(const T&, double)> _shape;
    T _start{};
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;
    };
    void Add(double start, std::shared_ptr<TweenCore> tween);
    double end = 0;        // where the next appended item starts
    double lastStart = 0;  // where a joined item starts

protected:
    void ApplyAt(double linear, int loop) override;

private:
    void SeekAll(double time);
    std::vector<Item> _items;
    int _pass = 0;
};

class CallbackCore final : public TweenCore {
public:
    explicit CallbackCore(std::function<void()> call) { onComplete = std::move(call); }

protected:
    void ApplyAt(double, int) override {}
};

}  // namespace detail

/// A handle to a tween or a sequence of tweens. Made by the factories below, it runs once played
/// by `Tweens` (with an owner) or put into a sequence; a component can also drive one itself with
/// `Advance`. Settings chain and take effect before the first frame shows it. Copies refer to the
/// same tween; an empty handle does nothing.
///
/// A tween reads its start value when it starts (after its delay), shows eased states each frame
/// and ends by completing, being killed, or quietly when its owner or its target object is gone.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    /// From the current value (read through `get` when it starts) to `to`.
    template <typename T>
    static Tween To(std::function<T()> get, std::function<void(T)> set, T to, double duration) {
        auto core = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), std::move(to));
        core->duration = duration;
        return Tween(std::move(core));
    }
    /// From `from` to `to`: count-ups and the like.
    template <typename T>
    static Tween FromTo(T from, T to, double duration, std::function<void(T)> set) {
        auto core = std::make_shared<detail::ValueTween<T>>(nullptr, std::move(set), std::move(to));
        core->SetFrom(std::move(from));
        core->duration = duration;
        return Tween(std::move(core));
    }
    /// Shows `shape(start, progress)`, where progress runs from 0 to 1 (eased, linear by default).
    template <typename T>
    static Tween Shape(std::function<T()> get, std::function<void(T)> set,
                       std::function<T(const T&, double)> shape, double duration) {
        auto core = std::make_shared<detail::ShapeTween<T>>(std::move(get), std::move(set), std::move(shape));
        core->duration = duration;
        core->ease = Ease::Linear;
        return Tween(std::move(core));
    }
    /// An empty sequence to append to.
    static Tween Sequence();
    /// A pause of `seconds`: on its own, or as a delay step.
    static Tween Interval(double seconds);

    Tween& SetEase(Ease ease);
    /// Eases by a designer's curve, read over its own time span.
    Tween& SetEase(AnimationCurve curve);
    /// Waits this long before starting (once, not before each loop).
    Tween& SetDelay(double seconds);
    /// `count` loops, or -1 for endless.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on unscaled time, so it plays while the game is paused.
    Tween& SetUnscaled(bool unscaled = true);
    /// Ends quietly when `target` is gone.
    Tween& SetTarget(const Object& target);
    Tween& OnUpdate(std::function<void()> call);
    Tween& OnComplete(std::function<void()> call);

    // Sequences
    /// After everything so far.
    Tween& Append(Tween tween);
    /// Alongside the item appended (or joined) last.
    Tween& Join(Tween tween);
    /// At `seconds` from the sequence's start.
    Tween& Insert(double seconds, Tween tween);
    Tween& AppendInterval(double seconds);
    Tween& AppendCallback(std::function<void()> call);

    /// Stops where it is; its completion does not run.
    void Kill();
    /// Jumps to the end and runs its completion.
    void Complete();
    /// Moves it on by `seconds` (unscaled or game seconds, as the tween asks); false once it has
    /// ended. For code that runs its own tween instead of playing it.
    bool Advance(double seconds);

    /// Neither ended nor empty.
    bool IsActive() const { return _core && !_core->ended; }
    /// Active and past its delay.
    bool IsPlaying() const { return IsActive() && _core->begun; }
    bool IsComplete() const { return _core && _core->completed; }
    bool Unscaled() const { return _core && _core->unscaled; }
    /// One loop, without the delay.
    double Duration() const { return _core ? _core->duration : 0; }
    double Delay() const { return _core ? _core->delay : 0; }

    const std::shared_ptr<detail::TweenCore>& Core() const { return _core; }

private:
    detail::SequenceCore* AsSequence() const;
    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace engine
