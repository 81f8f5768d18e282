/*
 * Plays a three-page tutorial through the real service, repository and tracker, with a fake save
 * behind them and pages that the tests complete by hand. The fixture is itself the factory the
 * service asks for overlays, so it can record each overlay and its pages as they are made. A test
 * first initializes the service and then announces a scene change, which is what brings up an
 * overlay. Two tests skip the overlay and work on loose pages or on the registry of tutorial
 * objects.
 */
#include "core/LogCapture.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/FakeCommandApplier.h"
#include "game/SaveGame/TutorialRepository.h"
#include "game/Tutorial/TutorialCanvasView.h"
#include "game/Tutorial/TutorialObjects.h"
#include "game/Tutorial/TutorialPages.h"
#include "game/Tutorial/TutorialService.h"

#include <gtest/gtest.h>

namespace game {
namespace {

/// A page the test completes by hand.
class ManualPage final : public TutorialPage {
public:
    void Complete() { OnCompleted(); }
    // Must be called before Complete(), since completing the page is what saves its step.
    void KeepStepUnsaved() { _shouldSaveStep = false; }
    bool shown = false;

protected:
    // Reports the page as shown without any wait, so a page that is started reaches
    // WaitToComplete() with no input from the test.
    void WaitToShow() override { OnTutorialShown(); }
    void WaitToComplete() override { shown = true; }
};

// Member order matters: each object is built from references to those above it, so the repository
// needs the save, the tracker needs the repository, and the service comes after all of them.
// Destruction runs the other way, which keeps the world alive until the service is gone.
struct Tutorial : ::testing::Test, TutorialCanvasViewFactory {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    engine::Scene& menu = world.CreateScene("Menu");
    gametest::FakeCommandApplier save;
    TutorialRepository repository{save};
    TutorialTrackerService tracker{repository};
    TutorialEvents events;
    DummyFeatureUnlockTutorialService noUnlocks;
    TutorialService service{*this, repository, noUnlocks, tracker};
    std::vector<TutorialCanvasView*> overlays;
    std::vector<std::vector<ManualPage*>> pages;

    void SetUp() override {
        // The helper is reached through static calls and so is shared between tests. It is pointed
        // at this fixture's world here and reset in TearDown() before that world is destroyed.
        core::GameSceneHelper::Use(world, time);
        world.SetActiveScene(menu);
    }
    void TearDown() override {
        service.Dispose();
        core::GameSceneHelper::Reset();
    }

    // Builds an overlay with pages 0 to 2 and ignores the requested type. The raw pointers kept in
    // `overlays` and `pages` do not follow destruction: once an overlay's object is destroyed, its
    // entries may be counted but not dereferenced.
    TutorialCanvasView* Create(TutorialType) override {
        auto& root = menu.CreateObject("Overlay");
        auto& view = root.AddComponent<TutorialCanvasView>();
        view.Construct(service, events);
        std::vector<engine::Handle<TutorialPage>> handles;
        auto& made = pages.emplace_back();
        for (int i = 0; i < 3; ++i) {
            auto& page = root.AddChild("Page" + std::to_string(i)).AddComponent<ManualPage>();
            page.Construct(service, events);
            handles.emplace_back(page);
            made.push_back(&page);
        }
        view.SetPages(std::move(handles));
        overlays.push_back(&view);
        return &view;
    }
    void SceneChanged() {
        // Publishing alone is not enough for the tests: the frame after it gives work started by
        // the event a chance to run.
        core::GameSceneHelper::OnSceneChangedAsyncFinish().Publish();
        world.Frame(0.02);
    }
};

TEST_F(Tutorial, PlaysThroughItsPagesResumesAfterTheLastSavedOneAndNeverReturns) {
    service.Initialize();
    SceneChanged();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_TRUE(tracker.IsRunningAnyTutorial());
    EXPECT_EQ(overlays[0]->CurrentPage(), 0);
    EXPECT_TRUE(pages[0][0]->shown);
    EXPECT_FALSE(pages[0][1]->shown);

    pages[0][0]->Complete();
    pages[0][1]->Complete();
    EXPECT_EQ(repository.GetTutorialStepComplete(TutorialType::StartTutorial), 1);
    EXPECT_EQ(save.writeRequests, 2);  // each step is written at once

    // The player leaves the menu half-way: the overlay goes with its scene.
    menu.Roots().front()->Destroy();
    world.Frame(0.02);
    SceneChanged();
    ASSERT_EQ(overlays.size(), 2u);
    // Steps 0 and 1 were saved, so the new overlay resumes at 1 + 1 = 2 and passes over the first
    // two pages.
    EXPECT_EQ(overlays[1]->CurrentPage(), 2);
    EXPECT_FALSE(pages[1][0]->shown);

    pages[1][2]->Complete();
    world.Frame(0.02);
    EXPECT_TRUE(repository.GetTutorialComplete(TutorialType::StartTutorial));
    EXPECT_FALSE(tracker.IsRunningAnyTutorial());
    // A completed tutorial gets no overlay on a further scene change, so the count stays at 2.
    SceneChanged();
    EXPECT_EQ(overlays.size(), 2u);
}

TEST_F(Tutorial, ASavedStepPastTheLastPageCompletesTheTutorialAtOnce) {
    // The pages are numbered 0 to 2, so resuming after step 5 finds no page to show. The tutorial
    // must then be marked complete, or the tracker would go on reporting it as running.
    repository.SetTutorialStepComplete(TutorialType::StartTutorial, 5);
    service.Initialize();
    SceneChanged();
    EXPECT_TRUE(repository.GetTutorialComplete(TutorialType::StartTutorial));
    EXPECT_FALSE(tracker.IsRunningAnyTutorial());
}

TEST_F(Tutorial, AForcedFinishCompletesTheTutorialWhereverItStands) {
    service.Initialize();
    SceneChanged();
    ASSERT_EQ(overlays.size(), 1u);
    core::testing::LogCapture log;
    // No page has been completed at this point, which is why the saved step below still reads -1,
    // the value for no step, although the tutorial counts as complete.
    events.ForceFinishTutorial().Publish({TutorialType::StartTutorial, 0});
    world.Frame(0.02);
    EXPECT_EQ(log.Infos("OnForceTutorialFinished: 0 StartTutorial"), 1);
    EXPECT_TRUE(repository.GetTutorialComplete(TutorialType::StartTutorial));
    EXPECT_EQ(repository.GetTutorialStepComplete(TutorialType::StartTutorial), -1) << "no step is written";
    EXPECT_FALSE(tracker.IsRunningAnyTutorial());
    EXPECT_TRUE(menu.Roots().empty()) << "the overlay is gone";
}

TEST_F(Tutorial, APageReportsItselfOnceAndSavesItsStepUnlessToldNotTo) {
    std::vector<TutorialEventData> reported;
    engine::Lifetime listening;
    events.OnTutorialPageCompleted().Subscribe(
        listening, [&reported](const TutorialEventData& data) { reported.push_back(data); });
    auto& root = menu.CreateObject("Pages");
    auto& saved = root.AddChild("Saved").AddComponent<ManualPage>();
    auto& unsaved = root.AddChild("Unsaved").AddComponent<ManualPage>();
    for (ManualPage* page : {&saved, &unsaved}) page->Construct(service, events);
    // These pages belong to no overlay, so the test itself gives them the type and step that they
    // report and save.
    saved.Init(TutorialType::StartTutorial, 0);
    unsaved.Init(TutorialType::StartTutorial, 1);
    unsaved.KeepStepUnsaved();

    saved.Complete();
    saved.Complete();  // a second click on its button
    EXPECT_EQ(repository.GetTutorialStepComplete(TutorialType::StartTutorial), 0);
    unsaved.Complete();
    EXPECT_EQ(repository.GetTutorialStepComplete(TutorialType::StartTutorial), 0)
        << "a later overlay resumes before the unsaved page";
    // Three completions give two reports: the repeated one is swallowed, while the unsaved page is
    // still reported.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].StepId, 0);
    EXPECT_EQ(reported[1].StepId, 1);
}

TEST_F(Tutorial, TheRegistryKeepsTheLaterOfTwoObjectsAndTellsKindsApart) {
    core::testing::LogCapture log;
    auto& first = engine::ui::CreateElement(menu.CreateObject("A"), "PlayA").Owner();
    auto& firstButton = first.AddComponent<TutorialUIButton>();
    auto& second = engine::ui::CreateElement(menu.CreateObject("B"), "PlayB").Owner();
    auto& secondButton = second.AddComponent<TutorialUIButton>();
    service.RegisterTutorialObject("Play", firstButton);
    service.RegisterTutorialObject("Play", secondButton);
    // The later registration wins, and the errors name the newcomer as object 1 and the one it
    // replaces as object 2.
    EXPECT_EQ(log.Errors("Tutorial object with id Play already registered!"), 1);
    EXPECT_EQ(log.Errors("Conflicting object 1: PlayB"), 1);
    EXPECT_EQ(log.Errors("Conflicting object 2: PlayA"), 1);
    EXPECT_EQ(service.GetTutorialObject<TutorialUIButton>("Play"), &secondButton);
    // An id held by an object of another kind throws, whereas an unknown id gives null; callers
    // have to tell the two apart.
    EXPECT_THROW(service.GetTutorialObject<TutorialUIImage>("Play"), std::bad_cast);
    EXPECT_EQ(service.GetTutorialObject<TutorialUIImage>("Nothing"), nullptr);

    // Removal goes by id alone, so it drops whichever object holds the id now, here the second
    // one, even when the first one asks for it.
    service.UnregisterTutorialObject("Play");  // as the earlier object does when it goes
    EXPECT_EQ(service.GetTutorialObject<TutorialUIButton>("Play"), nullptr);
}

}  // namespace
}  // namespace game
