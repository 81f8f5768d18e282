#include "game/GameRuntime/Autoplay.h"

#include <gtest/gtest.h>

namespace {

using game::ChooseDirection;
using game::TrackChoice;

TEST(AutoplayTrack, HeadsUpTheMapAndTurnsBackAfterATurn) {
    struct Case {
        TrackChoice offered;
        int turns;
        int expected;
    };
    const Case cases[] = {
        {{true, true, true}, 0, 0},     // heading up: straight on
        {{false, true, true}, 0, 2},    // blocked ahead: either side, right first
        {{true, true, true}, -1, 2},    // after a left, the right brings it back up
        {{true, true, true}, 1, 1},     // after a right, the left
        {{true, false, false}, -1, 0},  // cannot turn back yet: straight on
        {{false, true, false}, 1, 1},   // only one way
        {{false, false, true}, -1, 2},  {{false, true, false}, -1, 1},  // further off, but the only way
        {{false, false, false}, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseDirection(c.offered, c.turns), c.expected)
            << c.offered.straight << c.offered.left << c.offered.right << " turns " << c.turns;
}

}  // namespace
