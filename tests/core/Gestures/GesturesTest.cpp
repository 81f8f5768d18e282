/*
 * Drives a GestureProcessor with one horizontal swipe recogniser through whole gestures: start,
 * end, recognise, consume. Time comes from a variable that the tests move by hand, so durations
 * are exact and nothing waits.
 */
#include "core/Gestures/Gestures.h"

#include <gtest/gtest.h>

namespace core {
namespace {

using namespace std::chrono_literals;

// The processor holds the address of swipe and reads now through its clock function, so both are
// declared before it and outlive it.
struct Swipes : ::testing::Test {
    GestureProcessor::Clock::time_point now{};
    SimpleHorizontalSwipe swipe{0.8f, 300ms};
    GestureProcessor processor{{&swipe}, [this] { return now; }};

    // Plays one gesture. The clock moves between start and end, which gives the gesture its
    // duration, and the movement is passed in the end event. Returns null when no recogniser
    // accepts it.
    const GestureRecogniser* Gesture(glm::vec2 lastMove, std::chrono::milliseconds duration) {
        processor.StartGesture({});
        now += duration;
        engine::ui::PointerData end;
        end.delta = lastMove;
        processor.EndGesture(end);
        return processor.RecogniseGesture();
    }
};

TEST_F(Swipes, QuickSidewaysMovesAreSwipesInTheirDirection) {
    struct Case {
        glm::vec2 move;
        std::chrono::milliseconds duration;
        std::optional<GestureDirection> expected;
    };
    for (auto [move, duration, expected] : {
             Case{{100, 10}, 200ms, GestureDirection::Right},
             {{-100, -10}, 200ms, GestureDirection::Left},
             {{-100, 10}, 200ms, GestureDirection::Left},
             {{50, 50}, 200ms, std::nullopt},
             {{100, -95}, 200ms, std::nullopt},  // a diagonal, whatever the signs
             {{0, 0}, 100ms, std::nullopt},      // a tap
             {{0, 80}, 100ms, std::nullopt},
             {{100, 10}, 500ms, std::nullopt},  // too slow
         }) {
        SCOPED_TRACE(::testing::Message() << move.x << "," << move.y << " in " << duration.count() << "ms");
        const GestureRecogniser* recogniser = Gesture(move, duration);
        ASSERT_EQ(recogniser != nullptr, expected.has_value());
        // A rejected gesture is not consumed; the next pass simply starts another.
        if (!recogniser) continue;
        auto consumed = processor.ConsumeGestureData(*recogniser);
        auto* data = dynamic_cast<ConsumedSwipeData*>(consumed.get());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Direction, *expected);
        // Consuming the data also ends the gesture.
        EXPECT_FALSE(processor.IsGestureActive());
    }
}

TEST_F(Swipes, OnlyAnEndedGestureCanBeRecognised) {
    EXPECT_EQ(processor.RecogniseGesture(), nullptr);
    processor.EndGesture({});  // no gesture to end
    EXPECT_FALSE(processor.IsGestureActive());

    processor.StartGesture({});
    EXPECT_TRUE(processor.IsGestureActive());
    EXPECT_EQ(processor.RecogniseGesture(), nullptr);  // the finger is still down
}

}  // namespace
}  // namespace core
