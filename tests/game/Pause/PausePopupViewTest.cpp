/*
 * Checks that the pause popup stops the game while it is up and lets it run again however it goes
 * away. The real pause service and world clock are used, while the popup service and the run's
 * progression are fakes that record what is asked of them. SetUp builds the popup from its
 * template, injects it and shows it, so each test begins with a paused game. Tests then press
 * buttons by path and compare the pause flag, the time scale and the recorded requests.
 */
#include "core/Popups/IPopupService.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "game/Pause/PausePopupView.h"
#include "game/Pause/PauseService.h"
#include "game/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

/// Records what the popup asks of the popup service; hiding destroys the view, as the real one does.
class FakePopups final : public core::IPopupService {
public:
    bool IsShowing(core::PopupName) const override { return false; }
    const std::vector<engine::Handle<core::Popup>>& GetActivePopups() const override { return active; }
    // Records the request and returns an empty result, so opening another popup creates nothing in
    // the scene.
    core::ShownPopup Show(core::PopupName name, std::shared_ptr<core::PopupParameters>) override {
        shown.push_back(name);
        return {};
    }
    void HideAll() override {}
    // The name is only recorded: each popup still alive in the list is hidden, whichever name was
    // given. Handles of destroyed popups stay in the list and give null, so a repeated call passes
    // over them.
    void Hide(core::PopupName name) override {
        hidden.push_back(name);
        for (auto& popup : active)
            if (auto* live = popup.Get()) live->Hide();
    }
    void ClearActivePopups() override {}
    void SetTransform(engine::GameObject&) override {}
    // Answers yes for any popup, so the view under test acts as the topmost one even after it has
    // asked for the settings.
    bool IsOnTop(const core::Popup&) const override { return true; }

    std::vector<engine::Handle<core::Popup>> active;
    std::vector<core::PopupName> shown, hidden;
};

struct PausePopupFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Tweens tweens{world};
    engine::Assets assets;
    game::PauseEvents pauseEvents;
    game::PauseService pause{world, tweens, pauseEvents};
    worldtest::FakeProgression progression;
    FakePopups popups;
    engine::Container container;
    engine::Scene& scene = world.CreateScene("Game");
    // A plain pointer that is good only until the popup is hidden, because hiding destroys the
    // view. Tests must not use it, or Press, after that.
    game::PausePopupView* view = nullptr;

    void SetUp() override {
        container.Bind<FakePopups>().Under<core::IPopupService>().FromInstance(popups);
        container.Bind<game::PauseService>().Under<game::IPauseService>().FromInstance(pause);
        container.Bind<worldtest::FakeProgression>().Under<game::IProgressionEvents>().FromInstance(
            progression);
        // The bindings have to be complete and the container initialised before the popup is
        // created, since its objects are injected during the instantiation.
        container.Initialize();
        auto& root = assets.Instantiate("PausePopupView", scene, [this](engine::GameObject& object) {
            container.InjectGameObject(object);
        });
        view = root.GetComponent<game::PausePopupView>();
        // Registered before it is shown, so that a hide asked through the fake service reaches
        // this view.
        popups.active.emplace_back(view);
        view->Show();
    }
    void Press(std::string_view path) {
        auto* object = view->Owner().FindByPath(path);
        // A missing path ends only this helper, not the calling test, but the test is still marked
        // as failed and the path is printed.
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Click();
    }
};

TEST_F(PausePopupFixture, ShowingPausesAndContinueResumesWhoeverPausedBefore) {
    EXPECT_TRUE(pause.IsGamePaused());
    EXPECT_EQ(world.Clock().TimeScale(), 0.0);
    EXPECT_FALSE(view->IsAskingToQuit());
    Press("Panel/ContinueButton");
    EXPECT_FALSE(pause.IsGamePaused());
    EXPECT_EQ(world.Clock().TimeScale(), 1.0);
    // The button goes through the popup service, and exactly once; the view does not just hide
    // itself.
    EXPECT_EQ(popups.hidden, (std::vector<core::PopupName>{core::PopupName::Pause}));
}

TEST_F(PausePopupFixture, SettingsOpenAboveTheStillPausedGame) {
    Press("Panel/SettingsButton");
    // The settings are requested while the pause popup stays up, so its pause has to remain in
    // force.
    EXPECT_EQ(popups.shown, (std::vector<core::PopupName>{core::PopupName::GameSettings}));
    EXPECT_TRUE(pause.IsGamePaused());
}

TEST_F(PausePopupFixture, QuittingAsksFirstAndAConfirmedQuitLosesTheRunOnce) {
    Press("Panel/QuitButton");
    EXPECT_TRUE(view->IsAskingToQuit());
    // Cancelling takes back only the question. The popup stays, the game stays paused, and the
    // next press on quit asks again.
    Press("Panel/QuitQuestion/CancelButton");
    EXPECT_FALSE(view->IsAskingToQuit());
    EXPECT_TRUE(pause.IsGamePaused());
    EXPECT_TRUE(popups.hidden.empty());

    Press("Panel/QuitButton");
    EXPECT_TRUE(view->IsAskingToQuit());
    Press("Panel/QuitQuestion/ConfirmButton");
    // The loss is reported once, although the quit button was pressed twice and the question was
    // answered twice.
    EXPECT_EQ(progression.died, 1);
    EXPECT_FALSE(pause.IsGamePaused());  // the lose sequence waits on game time
    EXPECT_EQ(popups.hidden, (std::vector<core::PopupName>{core::PopupName::Pause}));
}

TEST_F(PausePopupFixture, HiddenByAnotherItTakesItsPauseAlong) {
    // A result popup came up over the pause popup, and its menu button hid every popup: the scene
    // change that follows waits on game time, so the pause must not outlive the popup.
    view->Hide();
    EXPECT_FALSE(pause.IsGamePaused());
    EXPECT_EQ(world.Clock().TimeScale(), 1.0);
}

}  // namespace
