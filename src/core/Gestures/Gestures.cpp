/*
 * Times a press and its release and lets the first recogniser that accepts the pair interpret it.
 * The processor keeps one gesture in `_data`: starting fills it, ending adds the release,
 * recognising only reads it and consuming clears it. A gesture that is not consumed stays until
 * the next start replaces it.
 */
#include "core/Gestures/Gestures.h"

#include <cmath>

namespace core {

bool SimpleHorizontalSwipe::IsGestureRecognised(const GestureData& data) const {
    if (!data.EndData || !data.EndTime) return false;
    // Magnitudes: a signed sum lets a diagonal up and to the right pass as sideways.
    const float sideways = std::abs(data.EndData->delta.x);
    const float upright = std::abs(data.EndData->delta.y);
    // Without movement the ratio would be 0/0, a NaN that slips past the comparison below.
    if (sideways + upright <= 0.0f) return false;
    // A delta of (-30, 10) gives 30 / 40 = 0.75, enough for a minimum of 0.7.
    if (_minSwipeRatio > sideways / (sideways + upright)) return false;
    return *data.EndTime - data.StartTime <= _maxSwipeDuration;
}

std::unique_ptr<ConsumedGestureData> SimpleHorizontalSwipe::ConsumeGesture(const GestureData& data) const {
    auto swipe = std::make_unique<ConsumedSwipeData>();
    const float dx = data.EndData ? data.EndData->delta.x : 0.0f;
    swipe->Direction = dx > 0.0f ? GestureDirection::Right : GestureDirection::Left;
    return swipe;
}

void GestureProcessor::StartGesture(const engine::ui::PointerData& record) {
    _data = GestureData{record, std::nullopt, _now(), std::nullopt};
}

void GestureProcessor::EndGesture(const engine::ui::PointerData& record) {
    if (!_data) return;
    _data->EndData = record;
    _data->EndTime = _now();
}

const GestureRecogniser* GestureProcessor::RecogniseGesture() const {
    if (!_data) return nullptr;
    for (const GestureRecogniser* recogniser : _recognisers)
        if (recogniser->IsGestureRecognised(*_data)) return recogniser;
    return nullptr;
}

std::unique_ptr<ConsumedGestureData> GestureProcessor::ConsumeGestureData(
    const GestureRecogniser& recogniser) {
    if (!_data) return nullptr;
    // Must come before the reset, since the recogniser reads `_data` by reference.
    auto consumed = recogniser.ConsumeGesture(*_data);
    _data.reset();
    return consumed;
}

}  // namespace core
