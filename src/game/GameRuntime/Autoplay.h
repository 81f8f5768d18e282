#pragma once

namespace engine {
class Driver;
}

namespace game {

/// The driver's `autoplay`: plays the run under way by taps, as a sensible player would, until the
/// win or lose popup is up. It answers with the outcome ("won" or "lost"), the taps it made, the
/// pieces of track it laid, the seconds it played and when the first perk choice came (−1 when
/// none did); it fails when no run is under way, when a control it needs cannot be reached by a
/// finger, or when the run has not ended after `MaxSeconds` of play. `autoplay no-rail` never
/// takes the card of more track, which shows what a run is worth without laying any.
void AddAutoplayCommand(engine::Driver& driver);

/// How the player of `autoplay` lays track: each prompt offers the free directions, and the track
/// should keep heading up the map. `turns` is the sum of the turns laid so far (left −1, right +1).
struct TrackChoice {
    bool straight = false, left = false, right = false;
};
/// 0 straight, 1 left, 2 right; −1 when nothing is offered.
int ChooseDirection(const TrackChoice& offered, int turns);

}  // namespace game
