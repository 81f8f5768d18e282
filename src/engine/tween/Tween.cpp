/*
 * Implements the timing of tweens and sequences behind the Tween handle, whose setters change a
 * shared core and do nothing on an empty handle. A tween run on its own goes through Advance or
 * Complete, which end it for good. Goto turns active time into a loop and a fraction, and ApplyAt
 * shows them. A sequence's ApplyAt calls Seek on its items instead, which can move back and
 * replay.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace detail {

// Frame times add up with rounding errors; a tween within this of its end is at its end.
constexpr double Tolerance = 1e-9;

// Ends the tween quietly, without onComplete, once its owner or target is gone. Advance, Complete
// and Seek check this before touching anything.
bool TweenCore::Guarded() {
    if (ended) return false;
    if ((hasOwner && !IsAlive(owner)) || (target && !target->alive)) {
        ended = true;
        return false;
    }
    return true;
}

double TweenCore::Total() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return std::max(0.0, duration) * loops;
}

// A curve with keys wins over the ease and is read over its own span: keys from 2 to 4 give linear
// 0.5 the value at 3. The result is not clamped.
double TweenCore::EasedProgress(double linear) const {
    if (curve && !curve->keys.empty()) {
        const float start = curve->StartTime(), span = curve->EndTime() - start;
        return curve->Evaluate(start + span * static_cast<float>(linear));
    }
    return Evaluate(ease, linear);
}

void TweenCore::Goto(double active, bool atEnd) {
    int loop = 0;
    double fraction = 1;
    // The end needs its own case: 3 loops of 0.5 s end at 1.5, which the division below would read
    // as loop 3, fraction 0, the start of a loop that does not exist. Here it is loop 2, fraction
    // 1.
    if (atEnd) {
        loop = loops < 0 ? static_cast<int>(duration > 0 ? std::floor(active / duration) : 0) : loops - 1;
        loop = std::max(loop, 0);
    } else if (duration > 0) {
        const double index = std::floor(active / duration);
        loop = static_cast<int>(index);
        fraction = (active - index * duration) / duration;
    }
    // Odd Yoyo loops run backwards: with a duration of 1, active time 1.25 gives 0.75. Two loops
    // therefore end at the start value.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    ApplyAt(backwards ? 1 - fraction : fraction, loop);
}

bool TweenCore::Advance(double seconds) {
    if (!Guarded()) return false;
    elapsed += std::max(0.0, seconds);
    // Begin waits until the delay has passed and runs once.
    if (elapsed < delay) return true;
    if (!begun) {
        begun = true;
        Begin();
    }
    const double total = Total();
    double active = elapsed - delay;
    const bool atEnd = active + Tolerance >= total;
    if (atEnd) active = total;
    Goto(active, atEnd);
    if (ended) return false;
    if (onUpdate) onUpdate();
    if (atEnd && !ended) {
        // Set before the handler runs, so a handler that calls Complete or Advance on this tween
        // does not fire it again.
        ended = true;
        completed = true;
        if (onComplete) onComplete();
    }
    return !ended;
}

void TweenCore::Complete() {
    if (!Guarded()) return;
    if (!begun) {
        begun = true;
        Begin();
    }
    double active = Total();
    if (loops < 0) {
        // An endless tween ends where its current loop ends.
        const double done = std::max(0.0, elapsed - delay);
        active = duration > 0 ? (std::floor(done / duration) + 1) * duration : 0;
    }
    elapsed = delay + active;
    Goto(active, true);
    if (ended) return;
    if (onUpdate) onUpdate();
    ended = true;
    completed = true;
    if (onComplete) onComplete();
}

// Shows the tween at a time local to its place in a sequence. It never sets ended for arriving at
// the end; shown records which end is displayed, so onComplete fires once per arrival and can fire
// again after a rewind.
void TweenCore::Seek(double local) {
    if (!Guarded()) return;
    const double total = Total();
    if (local + Tolerance < delay) {
        // An item not yet begun is left alone, so it cannot overwrite what earlier items show.
        if (begun && shown != Shown::Start) {
            Goto(0, false);
            shown = Shown::Start;
        }
        return;
    }
    const bool atEnd = local + Tolerance >= delay + total;
    // A finished item stops writing, leaving later items on the same property in control.
    if (atEnd && shown == Shown::End) return;
    if (!begun) {
        begun = true;
        Begin();
    }
    Goto(std::clamp(local - delay, 0.0, total), atEnd);
    if (ended) return;
    if (onUpdate) onUpdate();
    shown = atEnd ? Shown::End : Shown::Between;
    if (atEnd && onComplete) onComplete();
}

void SequenceCore::Add(double start, std::shared_ptr<TweenCore> tween) {
    if (tween->loops < 0) {
        log::Warning("An endless tween inside a sequence plays one loop");
        tween->loops = 1;
    }
    tween->inSequence = true;
    // Measured once, delay and loops included: 0.1 s of delay and two loops of 0.2 s take 0.5 s.
    // Later changes to the item's timing do not update the sequence's length.
    const double span = tween->delay + tween->Total();
    _items.push_back({start, std::move(tween)});
    lastStart = start;
    end = std::max(end, start + span);
    duration = std::max(duration, end);
}

void SequenceCore::SeekAll(double time) {
    // By index: a callback may append to the sequence while it runs.
    for (std::size_t i = 0; i < _items.size() && !ended; ++i) {
        // The copy keeps the tween alive if a callback makes the vector reallocate.
        auto item = _items[i];
        item.tween->Seek(time - item.start);
    }
}

void SequenceCore::ApplyAt(double linear, int loop) {
    // Runs once per change of pass, so a long frame that skips several passes finishes and rewinds
    // only once. Yoyo needs no rewind, as its time simply turns round.
    if (loop != _pass) {
        if (loopType == LoopType::Restart) {
            SeekAll(duration);  // finish the pass that ended, callbacks included
            // Back to the start, latest first, so the earliest item's start is what shows.
            for (std::size_t i = _items.size(); i > 0 && !ended; --i) {
                auto item = _items[i - 1];
                // Minus infinity counts as before the start even for an item at time 0 without
                // delay.
                item.tween->Seek(-std::numeric_limits<double>::infinity());
            }
        }
        _pass = loop;
    }
    // The sequence's ease bends its whole timeline: InQuad at half of 2 s seeks the items to 0.5
    // s.
    SeekAll(EasedProgress(linear) * duration);
}

}  // namespace detail

Tween Tween::Sequence() { return Tween(std::make_shared<detail::SequenceCore>()); }

Tween Tween::Interval(double seconds) {
    auto core = std::make_shared<detail::SequenceCore>();
    core->end = core->duration = std::max(0.0, seconds);
    return Tween(std::move(core));
}

Tween& Tween::SetEase(Ease ease) {
    if (_core) {
        _core->ease = ease;
        // A curve left in place would take precedence over the new ease.
        _core->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (_core) _core->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (_core) _core->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (_core) {
        // Zero loops become one; any negative count means endless.
        _core->loops = count < 0 ? -1 : std::max(count, 1);
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (_core) _core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (_core) _core->target = target.State();
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
    if (_core) _core->onUpdate = std::move(call);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (_core) _core->onComplete = std::move(call);
    return *this;
}

// Null for an empty handle as well as for a plain tween; both log the error, and the callers then
// change nothing.
detail::SequenceCore* Tween::AsSequence() const {
    auto* sequence = dynamic_cast<detail::SequenceCore*>(_core.get());
    if (!sequence) log::Error("Only a sequence takes appended tweens");
    return sequence;
}

Tween& Tween::Append(Tween tween) {
    if (auto* sequence = AsSequence(); sequence && tween._core) sequence->Add(sequence->end, tween._core);
    return *this;
}

Tween& Tween::Join(Tween tween) {
    if (auto* sequence = AsSequence(); sequence && tween._core)
        sequence->Add(sequence->lastStart, tween._core);
    return *this;
}

Tween& Tween::Insert(double seconds, Tween tween) {
    if (auto* sequence = AsSequence(); sequence && tween._core)
        sequence->Add(std::max(0.0, seconds), tween._core);
    return *this;
}

Tween& Tween::AppendInterval(double seconds) {
    if (auto* sequence = AsSequence()) {
        // Moves only the end, not lastStart: a Join after this still starts with the last tween
        // added, not after the gap.
        sequence->end += std::max(0.0, seconds);
        sequence->duration = std::max(sequence->duration, sequence->end);
    }
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> call) {
    if (auto* sequence = AsSequence())
        sequence->Add(sequence->end, std::make_shared<detail::CallbackCore>(std::move(call)));
    return *this;
}

void Tween::Kill() {
    if (_core) _core->Kill();
}

void Tween::Complete() {
    if (_core) _core->Complete();
}

bool Tween::Advance(double seconds) { return _core && _core->Advance(seconds); }

}  // namespace engine
