#pragma once

// The driver's `autoplay` command and the choices it makes.

#include <string>
#include <vector>

namespace engine {
class Driver;
}

namespace game {

/// The driver's `autoplay [no-rail] [SECONDS]`: plays the run under way by taps, as a sensible
/// player would, until the win or lose popup is up, or until SECONDS of play have passed. It answers
/// with the outcome ("won", "lost" or "playing"), the taps it made, the pieces of track it laid, the
/// seconds it played and when the first perk choice came (-1 when none did); it fails when no run
/// is under way, when a control it needs cannot be reached by a finger, or when the run has not
/// ended after `MaxSeconds` of play. With `no-rail` it never takes the card of more track, which
/// shows what a run is worth without laying any.
void AddAutoplayCommand(engine::Driver& driver);

/// How the player of `autoplay` picks a perk: more track while little of it lies ahead of the
/// train, otherwise the helper that earns the next perks soonest. `offered` holds the cards' perk
/// ids, the track's card first; `piecesAhead` counts the pieces between the engine and the open end,
/// and `speed` is the train's, in pieces a second: a fast train needs more track ahead. Returns the
/// index of the card to take.
int ChoosePerk(const std::vector<std::string>& offered, int piecesAhead, double speed);

/// How the player of `autoplay` lays track: each prompt offers the free directions, and the track
/// should keep heading up the map. `turns` is the sum of the turns laid so far on the run's track
/// (left −1, right +1), across every `autoplay` of the run.
struct TrackChoice {
    bool straight = false, left = false, right = false;
};
/// 0 straight, 1 left, 2 right; −1 when nothing is offered.
int ChooseDirection(const TrackChoice& offered, int turns);

}  // namespace game
