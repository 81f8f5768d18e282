#pragma once

// Recognising gestures such as a horizontal swipe from presses and releases.

#include "engine/ui/Pointer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core {

enum class GestureDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

/// One press and its release, with when each happened (UTC).
struct GestureData {
    engine::ui::PointerData StartData;
    std::optional<engine::ui::PointerData> EndData;  // none while the finger is down
    std::chrono::system_clock::time_point StartTime;
    std::optional<std::chrono::system_clock::time_point> EndTime;
};

/// What a recogniser makes of a gesture it accepted.
struct ConsumedGestureData {
    virtual ~ConsumedGestureData() = default;
};
struct ConsumedSwipeData final : ConsumedGestureData {
    GestureDirection Direction = GestureDirection::Right;
};

class GestureRecogniser {
public:
    virtual ~GestureRecogniser() = default;
    virtual bool IsGestureRecognised(const GestureData& data) const = 0;
    virtual std::unique_ptr<ConsumedGestureData> ConsumeGesture(const GestureData& data) const = 0;
};

/// A quick sideways flick: the last movement leans at least `minSwipeRatio` of its length to the
/// side, and the gesture ended within `maxSwipeDuration`. A tap with no movement, and a gesture that
/// has not ended, are no swipe.
class SimpleHorizontalSwipe final : public GestureRecogniser {
public:
    SimpleHorizontalSwipe(float minSwipeRatio, std::chrono::duration<double> maxSwipeDuration)
        : _minSwipeRatio(minSwipeRatio), _maxSwipeDuration(maxSwipeDuration) {}

    bool IsGestureRecognised(const GestureData& data) const override;
    /// `Right` for a movement to the right, else `Left`.
    std::unique_ptr<ConsumedGestureData> ConsumeGesture(const GestureData& data) const override;

private:
    float _minSwipeRatio;
    std::chrono::duration<double> _maxSwipeDuration;
};

/// Records one gesture at a time and asks its recognisers, in priority order, which one takes it.
/// Call `StartGesture`, `EndGesture`, `RecogniseGesture` and, when that found one,
/// `ConsumeGestureData` with it.
class GestureProcessor {
public:
    using Clock = std::chrono::system_clock;

    /// The recognisers must outlive the processor.
    explicit GestureProcessor(std::vector<const GestureRecogniser*> recognisers,
                              std::function<Clock::time_point()> now = &Clock::now)
        : _recognisers(std::move(recognisers)), _now(std::move(now)) {}

    bool IsGestureActive() const { return _data.has_value(); }
    /// Replaces any gesture in progress.
    void StartGesture(const engine::ui::PointerData& record);
    /// Without a gesture in progress, nothing.
    void EndGesture(const engine::ui::PointerData& record);
    const GestureRecogniser* RecogniseGesture() const;
    /// The recogniser's reading of the gesture, which then ends.
    std::unique_ptr<ConsumedGestureData> ConsumeGestureData(const GestureRecogniser& recogniser);

private:
    std::vector<const GestureRecogniser*> _recognisers;
    std::function<Clock::time_point()> _now;
    std::optional<GestureData> _data;
};

}  // namespace core
