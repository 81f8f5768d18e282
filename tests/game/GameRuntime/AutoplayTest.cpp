#include "game/GameRuntime/Autoplay.h"

#include <gtest/gtest.h>

namespace {

using game::ChooseDirection;
using game::ChoosePerk;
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

TEST(AutoplayPerks, TakesTrackWhileLittleLiesAheadAndOtherwiseTheBestHelper) {
    struct Case {
        std::vector<std::string> offered;
        int piecesAhead;
        double speed;
        int expected;
    };
    const Case cases[] = {
        {{"rail_long", "train_brake", "worker_extra"}, 3, 1, 0},   // the track runs out soon
        {{"rail_long", "train_brake", "worker_extra"}, 20, 1, 2},  // more hands first
        {{"rail_long", "mine_hard", "train_brake"}, 20, 1, 2},     // then a slower train
        {{"rail_long", "something_new", "mine_carry"}, 20, 1, 2},  // a perk it does not know comes last
        {{"rail_long", "something_new"}, 20, 1, 1},                // but beats nothing
        {{"rail_long"}, 20, 1, 0},                                 // only track on offer
        {{"rail_long", "worker_extra"}, 7, 0.5, 0},                // a slow train still wants a few pieces
        {{"rail_long", "worker_extra"}, 30, 5, 0},                 // a fast train eats 30 in six seconds
        {{"rail_long", "worker_extra"}, 45, 5, 1},                 // but 45 last it nine
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoosePerk(c.offered, c.piecesAhead, c.speed), c.expected)
            << c.offered[1] << " ahead " << c.piecesAhead << " at " << c.speed;
}

}  // namespace
