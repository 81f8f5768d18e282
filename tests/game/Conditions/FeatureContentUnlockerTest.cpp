/*
 * Checks conditions as game features use them. The first test builds objects from an asset in a
 * menu stand and watches whether their contents are switched on, with the clock moved by hand
 * between objects. The second builds four conditions directly over repositories that share one
 * save, and checks that they turn true as the saved state changes.
 */
#include "core/Timers/ITimeProvider.h"
#include "game/Conditions/Conditions.h"
#include "game/Conditions/FeatureConditions.h"
#include "game/Conditions/FeatureContentUnlocker.h"
#include "game/LocalNotifications/LocalNotifications.h"
#include "game/MainMenu/MenuStand.h"
#include "game/SaveGame/RateUsRepository.h"
#include "game/SaveGame/TutorialRepository.h"

#include <gtest/gtest.h>

namespace {

// Stands still unless the test sets seconds, so frames run by the stand do not bring the unlock
// any nearer.
struct Clock final : core::ITimeProvider {
    std::int64_t seconds = 1000;
    std::int64_t CurrentTimeMilliseconds() const override { return seconds * 1000; }
    std::int64_t CurrentTimeSeconds() const override { return seconds; }
};

TEST(FeatureContentUnlocker, ShowsItsContentsOnlyOnceTheConditionsHoldAtTheStart) {
    menutest::MenuStand stand;
    Clock clock;
    game::ConditionRepository repository{stand.save};
    game::ConditionFactory factory{repository, stand.settings, clock, stand.assets.get()};
    game::UnlockService unlocks{factory};
    // Bound before the first object is made, so that the components created with it can be given
    // this service.
    stand.container.Bind<game::UnlockService>().Interfaces().FromInstance(unlocks);

    // Reads each child's own active flag. Both paths are dereferenced unchecked, so the asset must
    // keep children named First and Second.
    auto contents = [](engine::GameObject& made) {
        return std::pair{made.FindByPath("First")->ActiveSelf(), made.FindByPath("Second")->ActiveSelf()};
    };
    engine::GameObject& first = stand.Make("UnlockStand");
    // The contents are decided when the object starts, so each new object needs a frame before it
    // is looked at.
    stand.Frames(1);
    EXPECT_EQ(contents(first), std::pair(false, false));  // the minute starts now
    // The stamp is saved under the config's name, not per object, so every later copy counts from
    // 1000 as well.
    EXPECT_EQ(stand.save.save.ConditionSave.AfterTime.GetValueOrDefault("FeatureUnlockStandConfig", 0), 1000);

    // 59 seconds after the stamp, one short of the minute; 1060 below is the first second at which
    // it holds.
    clock.seconds = 1059;
    engine::GameObject& early = stand.Make("UnlockStand");
    stand.Frames(1);
    EXPECT_EQ(contents(early), std::pair(false, false));

    clock.seconds = 1060;
    stand.Frames(1);
    EXPECT_EQ(contents(early), std::pair(false, false));  // not looked at again while it lives
    engine::GameObject& later = stand.Make("UnlockStand");
    stand.Frames(1);
    EXPECT_EQ(contents(later), std::pair(true, true));
}

TEST(FeatureConditions, FollowTheSavedStateOfTheirFeature) {
    gametest::FakeCommandApplier save;
    game::TutorialRepository tutorials{save};
    game::LocalNotificationsRepository notifications{save};
    game::RateUsRepository rateUs{save};
    game::TutorialCompleteData completeData;
    // The data names its tutorial by text while the repository is written by enum value, so the
    // condition has to match one to the other.
    completeData.TutorialType = "StartTutorial";
    game::TutorialStepCompleteData stepData;
    stepData.TutorialType = "StartTutorial";
    stepData.TutorialStep = 2;
    game::TutorialComplete complete{completeData, tutorials};
    game::TutorialStepComplete step{stepData, tutorials};
    game::NotificationsAccepted accepted{notifications};
    game::RateUsRequested rated{rateUs};
    // Asks all four again on each call, in the order complete, step, accepted, rated, so the same
    // objects must notice changes made after they were built.
    auto states = [&] {
        return std::vector<bool>{complete.ConditionResolved(), step.ConditionResolved(),
                                 accepted.ConditionResolved(), rated.ConditionResolved()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, false}));
    // Finishing step 1 must not satisfy a condition that asks for step 2.
    tutorials.SetTutorialStepComplete(game::TutorialType::StartTutorial, 1);
    EXPECT_FALSE(step.ConditionResolved());
    tutorials.SetTutorialStepComplete(game::TutorialType::StartTutorial, 2);
    tutorials.SetTutorialComplete(game::TutorialType::StartTutorial);
    notifications.SetLocalNotificationsAccepted(true);
    rateUs.SetRateUsDone();
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true}));
}

}  // namespace
