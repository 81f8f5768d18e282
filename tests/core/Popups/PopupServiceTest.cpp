/*
 * Drives the popup service in a small simulated world and checks what it shows, hides and
 * announces. ProjectLoader registers the sample popups and presenters, and SceneLoader lays a
 * scene's entries over it. The fixture binds a journal, starts the project and subscribes to the
 * popup events, so that notes from events and from presenters land in one list whose order the
 * tests compare. Tests clear the journal between steps to look at one call's effects alone.
 */
#include "PopupFixture.h"

#include "core/Development/CrashlyticsHelper.h"
#include "core/LogCapture.h"
#include "engine/assets/Registry.h"
#include "engine/host/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "platform/CrashReporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace popup_test {

class SamplePausePopup final : public core::Popup {
public:
    core::PopupName GetPopupName() const override { return core::PopupName::Pause; }
    BOOST_DESCRIBE_CLASS(SamplePausePopup, (core::Popup), (), (), ())
};

class SampleWinPopup final : public core::Popup {
public:
    core::PopupName GetPopupName() const override { return core::PopupName::Win; }
    BOOST_DESCRIBE_CLASS(SampleWinPopup, (core::Popup), (), (), ())
};

/// Closes itself from its own button, then goes on touching its members, as real views do.
class SelfClosingPopup final : public core::Popup, public engine::Injectable<SelfClosingPopup> {
public:
    void Construct(core::IPopupService& popups) { _popups = &popups; }
    core::PopupName GetPopupName() const override { return core::PopupName::RateUs; }
    int clicks = 0;
    // Static because the popup is already destroyed when the test reads it. The count outlives a
    // test, so the test sets it to zero first.
    static inline int laterListenerCalls = 0;

protected:
    // The order of the two subscriptions matters. The first listener hides the popup in the middle
    // of the click, so the second is still waiting its turn when the button goes, and its count
    // tells whether it was called.
    void Awake() override {
        Lifetime().Add(_closeButton->OnClick().Subscribe([this] {
            ++clicks;
            _popups->Hide(core::PopupName::RateUs);
            // Writes to a member after Hide has returned, so the popup's memory must last until
            // this callback ends.
            ++clicks;
        }));
        Lifetime().Add(_closeButton->OnClick().Subscribe([] { ++laterListenerCalls; }));
    }

private:
    core::IPopupService* _popups = nullptr;
    // Not assigned in this class but listed among the described private members. Awake
    // dereferences it, so it has to be filled in before Awake runs.
    engine::Handle<engine::ui::Button> _closeButton;
    BOOST_DESCRIBE_CLASS(SelfClosingPopup, (core::Popup), (), (), (_closeButton))
};

/// A view whose template nobody has made.
class UnbuiltPopup final : public core::Popup {
public:
    core::PopupName GetPopupName() const override { return core::PopupName::Upgrades; }
};

/// Counts its calls into a journal shared by the test.
class SamplePresenter final : public core::PopupPresenter<SamplePausePopup> {
public:
    // The container supplies the journal, which the fixture therefore binds before it starts the
    // project. Only a reference is kept, so the vector has to outlive the presenter.
    explicit SamplePresenter(std::vector<std::string>& journal) : _journal(journal) {}
    void Init() override { _journal.push_back(View() ? "init with view" : "init without view"); }
    void Dispose() override { _journal.push_back("dispose"); }

private:
    std::vector<std::string>& _journal;
};

class OtherPresenter final : public core::PopupPresenter<SampleWinPopup> {
public:
    void Init() override {}
    void Dispose() override {}
};

class ProjectLoader final : public core::PopupLoader {
public:
    ProjectLoader() {
        Register<SamplePresenter, SamplePausePopup>(core::PopupName::Pause);
        Register<SampleWinPopup>(core::PopupName::Win);
        Register<SelfClosingPopup>(core::PopupName::RateUs);
        // The lookup of this name succeeds, so that showing it fails one step later, at the
        // missing template.
        Register<UnbuiltPopup>(core::PopupName::Upgrades);
    }
    BOOST_DESCRIBE_CLASS(ProjectLoader, (core::IPopupLoader), (), (), ())
};

/// A scene's registry: adds one popup and takes another over from the project.
class SceneLoader final : public core::PopupLoader {
public:
    explicit SceneLoader(ProjectLoader& parent) : PopupLoader(&parent) {
        Register<OtherPresenter, SampleWinPopup>(core::PopupName::Win);
        // Shop shares the view of Win, whose GetPopupName still answers Win, so the journal and
        // Open() would list a popup shown as Shop under Win.
        Register<SampleWinPopup>(core::PopupName::Shop);
    }
    BOOST_DESCRIBE_CLASS(SceneLoader, (core::IPopupLoader), (), (), ())
};

}  // namespace popup_test

RAILHEAD_COMPONENT(popup_test::SamplePausePopup);
RAILHEAD_COMPONENT(popup_test::SampleWinPopup);
RAILHEAD_COMPONENT(popup_test::SelfClosingPopup);

namespace {

using core::PopupName;
using popup_test::SamplePausePopup;
using popup_test::SampleWinPopup;

struct PopupServiceTest : testing::Test {
    std::vector<std::string> journal;  // outlives the game, whose popups write to it as they go
    popup_test::PopupWorld<popup_test::ProjectLoader> game{std::string(RAILHEAD_TEST_DATA) +
                                                           "/core/Popups/fixtures"};
    // Declared after the game and so destroyed before it, which ends the subscriptions while the
    // event source still exists.
    engine::Lifetime subscriptions;

    PopupServiceTest() {
        game.project.Bind<std::vector<std::string>>().FromInstance(journal);
        game.Start();
        Follow();
    }
    core::PopupService& popups() { return game.Popups(); }
    void Follow() {
        auto& events = game.Events();
        // Builds one handler per event. The label is captured as a pointer, which suits the string
        // literals passed below but would dangle for the text of a temporary string. An empty
        // popup reference is noted as gone instead of being dereferenced.
        auto note = [this](const char* what) {
            return [this, what](const core::PopupRef& popup) {
                journal.push_back(std::string(what) + " " +
                                  (popup ? core::ToString(popup->GetPopupName()) : "gone"));
            };
        };
        events.OnPopupShowEvent().Subscribe(subscriptions, note("shown"));
        events.OnPopupReturnTopEvent().Subscribe(subscriptions, note("top"));
        events.OnPopupHideEvent().Subscribe(subscriptions, note("hidden"));
    }
    std::vector<PopupName> Open() {
        std::vector<PopupName> names;
        for (auto& popup : popups().GetActivePopups())
            names.push_back(popup ? popup->GetPopupName() : PopupName::None);
        return names;
    }
};

// Builds the stack Pause, Win, Pause and takes it down by name: the first Hide removes the Pause
// at the bottom, the second removes Win, and the third empties the stack.
TEST_F(PopupServiceTest, PopupsStackAndHideClosesTheOldestOfAName) {
    auto first = popups().ShowWithPopup<SamplePausePopup>(PopupName::Pause);
    popups().Show(PopupName::Win);
    auto second = popups().ShowWithPopup<SamplePausePopup>(PopupName::Pause);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get()) << "every show makes a new instance";
    EXPECT_EQ(Open(), (std::vector{PopupName::Pause, PopupName::Win, PopupName::Pause}));
    EXPECT_TRUE(popups().IsShowing(PopupName::Win));
    EXPECT_FALSE(popups().IsShowing(PopupName::Shop));
    EXPECT_TRUE(popups().IsOnTop(*first)) << "names are compared, not instances";
    EXPECT_EQ(popups().GetActivePopup<SampleWinPopup>(), game.world.FindAll<SampleWinPopup>().at(0));

    journal.clear();
    popups().Hide(PopupName::Pause);
    EXPECT_FALSE(first) << "the older one went";
    EXPECT_TRUE(second);
    // The hide event comes before the presenter's dispose and still finds a live popup to name;
    // the new top is announced last.
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden Pause", "dispose", "top Pause"}));

    journal.clear();
    popups().Hide(PopupName::Win);  // not the top: the top is announced again all the same
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden Win", "top Pause"}));

    journal.clear();
    popups().Hide(PopupName::Pause);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden Pause", "dispose"}))
        << "no top once the stack is empty";
    EXPECT_TRUE(Open().empty());
}

TEST_F(PopupServiceTest, APresenterIsReadyBeforeTheShowAndEndsOnceWithItsPopup) {
    auto presenter = popups().ShowWithPresenter<popup_test::SamplePresenter>(PopupName::Pause);
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"init with view", "shown Pause"}));
    EXPECT_EQ(presenter->View(), popups().GetActivePopup<SamplePausePopup>());
    EXPECT_EQ(popups().ShowWithPresenter<SampleWinPopup>(PopupName::Win), nullptr) << "a view-only popup";
    // The cast fails only after the popup has been shown. This second Pause stays on the stack,
    // now Pause, Win, Pause, and accounts for the last two notes of the HideAll below.
    EXPECT_THROW(popups().ShowWithPopup<SampleWinPopup>(PopupName::Pause), std::bad_cast);

    // One went with its scene instead of hiding: its presenter ends all the same, once.
    journal.clear();
    popups().GetActivePopups().front()->Owner().Destroy();
    game.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose"}));
    // Works from the oldest to the newest: the empty handle in front adds nothing, then comes Win,
    // which has no presenter, then the second Pause with its dispose.
    popups().HideAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose", "hidden Win", "hidden Pause", "dispose"}))
        << "the popup that had gone is skipped";
    EXPECT_TRUE(Open().empty());
    popups().HideAll();  // nothing to do
}

TEST_F(PopupServiceTest, APopupHidesItselfFromItsOwnClick) {
    popup_test::SelfClosingPopup::laterListenerCalls = 0;
    auto popup = popups().ShowWithPopup<popup_test::SelfClosingPopup>(PopupName::RateUs);
    // Half a second at 60 frames a second, to let the popup finish easing in before its button is
    // tapped.
    game.Frames(30);
    core::testing::LogCapture log;
    auto* button = popup->Owner().FindByPath("Panel/Close");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(game.TapOn(*button));
    EXPECT_FALSE(popup) << "it hid itself";
    EXPECT_FALSE(popups().IsShowing(PopupName::RateUs));
    EXPECT_EQ(popup_test::SelfClosingPopup::laterListenerCalls, 0) << "nothing runs on a destroyed button";
    EXPECT_EQ(log.Errors(), 0);
    game.Frames(3);
}

TEST_F(PopupServiceTest, WhatCannotBeShownIsReportedAndShowsNothing) {
    TempFolder folder;
    platform::LocalCrashReporter reporter(folder.Path());
    // The reporter is a local, so the helper is set back to null below before it goes out of
    // scope.
    core::CrashlyticsHelper::Use(&reporter);
    core::testing::LogCapture log;
    EXPECT_FALSE(popups().Show(PopupName::Shop).popup);
    EXPECT_EQ(log.Errors("Popup with name Shop not found in popup_test::ProjectLoader"), 1);

    EXPECT_FALSE(popups().Show(PopupName::Upgrades).popup) << "registered, but its template is missing";
    EXPECT_FALSE(popups().Show(PopupName::Upgrades).popup);
    EXPECT_EQ(log.Errors("Cant find prefab at path UnbuiltPopup"), 1) << "reported once, then remembered";
    core::CrashlyticsHelper::Use(nullptr);
    std::ifstream crashes(reporter.Path());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(crashes, line);) lines.push_back(nlohmann::json::parse(line));
    // Exactly one line is expected: the unknown name Shop went to the log alone, and the second
    // try at Upgrades added nothing.
    const std::vector<nlohmann::json> expected{
        nlohmann::json{{"log", "PopupLoader: Can't find prefab at path UnbuiltPopup"}}};
    EXPECT_EQ(lines, expected) << "a line in the crash reporter's log, not a report of its own";

    popups().Hide(PopupName::Win);
    EXPECT_EQ(log.Errors("The popup Win that you're trying to hide is not an active popup"), 1);
    EXPECT_EQ(log.Errors(), 3) << "one error line for each";
    EXPECT_TRUE(journal.empty()) << "no event for anything that was not shown";
    EXPECT_TRUE(Open().empty());
}

// Looks up definitions without showing anything, so the loaders are built directly, with no
// container or world. The search starts in the scene's table and moves to the parent's on a miss;
// a name found in neither gives null and one error line.
TEST(PopupLoaders, ANameGoesUpTheChainOfRegistries) {
    core::testing::LogCapture log;
    popup_test::ProjectLoader project;
    popup_test::SceneLoader scene(project);
    EXPECT_TRUE(scene.GetPopupDefinition(PopupName::Win)->CreatePresenter) << "the scene's own entry wins";
    EXPECT_FALSE(project.GetPopupDefinition(PopupName::Win)->CreatePresenter);
    EXPECT_EQ(scene.GetPopupDefinition(PopupName::RateUs)->View, "SelfClosingPopup") << "found in the parent";
    EXPECT_EQ(scene.GetPopupDefinition(PopupName::LanguageSelect), nullptr);
    EXPECT_EQ(log.Errors("Popup with name LanguageSelect not found in popup_test::ProjectLoader"), 1)
        << "named after the last registry of the chain";
}

TEST_F(PopupServiceTest, TheInnermostContextDecidesWhatANameShows) {
    engine::Container sceneContainer(&game.project);
    sceneContainer.Bind<popup_test::SceneLoader>().InterfacesAndSelf().Under<core::PopupLoader>().AsSingle();
    sceneContainer.Initialize();
    auto& resolver = game.project.Resolve<core::DynamicDiContainerResolver>();
    resolver.ContextEnter(sceneContainer);

    // Getting a presenter proves that the scene's entry was used, as the project's Win has none.
    EXPECT_NE(popups().ShowWithPresenter<popup_test::OtherPresenter>(PopupName::Win), nullptr);
    EXPECT_TRUE(popups().Show(PopupName::Shop).popup);
    EXPECT_TRUE(popups().Show(PopupName::RateUs).popup) << "from the project's table";

    // The context is left before its container is disposed, so that the resolver does not go on
    // asking a container that has ended.
    resolver.ContextExit(sceneContainer);
    sceneContainer.Dispose();
    core::testing::LogCapture log;
    EXPECT_FALSE(popups().Show(PopupName::Shop).popup) << "the scene's table went with it";
    EXPECT_EQ(log.Errors("Shop not found"), 1);
    popups().HideAll();
}

TEST_F(PopupServiceTest, ARestartForgetsThePopupsAndEndsEarlierSubscriptions) {
    popups().Show(PopupName::Win);
    game.appState.OnAppRestart();
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(game.world.FindAll<SampleWinPopup>().size(), 1u) << "nothing is hidden by a restart";
    journal.clear();
    popups().Show(PopupName::Win);
    EXPECT_TRUE(journal.empty()) << "subscriptions from before the restart hear nothing";
    // Adds new subscriptions under the same lifetime. The single note expected below also shows
    // that the old ones stay silent, since otherwise Win would be noted twice.
    Follow();
    popups().Show(PopupName::Win);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown Win"}));

    // Once its context has ended, a restart no longer reaches the service.
    game.project.Dispose();
    EXPECT_TRUE(game.appState.restartables.empty());
}

TEST_F(PopupServiceTest, PopupsGoUnderTheirRootAndANewOneIsUsedWhenItsSceneWent) {
    auto& holderScene = game.world.CreateScene("Menu");
    auto& holder = holderScene.CreateObject("Popups");
    {
        auto hold = game.world.HoldWake();  // injected before it wakes, as a scene's objects are
        holder.AddComponent<core::PopupHolder>();
        game.project.InjectGameObject(holder);
    }
    game.Frame();
    auto popup = popups().ShowWithPopup<SampleWinPopup>(PopupName::Win);
    EXPECT_EQ(popup->Owner().Parent(), &holder);
    popups().HideAll();

    // The scene takes the holder with it, so the service must not go on using its earlier parent.
    // The next popup then lands at the root of the active scene.
    game.world.UnloadScene(holderScene);
    game.Frames(2);
    popup = popups().ShowWithPopup<SampleWinPopup>(PopupName::Win);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Owner().Parent(), nullptr);
    EXPECT_EQ(&popup->Owner().Scene(), &game.scene) << "in the active scene";
}

TEST_F(PopupServiceTest, APopupEasesInOnUnscaledTime) {
    // At a time scale of zero, scaled time stands still, and a tween running on it would leave the
    // popup at its starting look.
    game.world.Clock().SetTimeScale(0);
    auto popup = popups().ShowWithPopup<SamplePausePopup>(PopupName::Pause);
    auto* group = popup->Owner().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    game.Frame();
    EXPECT_LT(group->alpha, 0.5f);
    // With the frame before, this makes 21 frames or 0.35 seconds, by which time both the fade and
    // the panel's scale must have reached one.
    game.Frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(popup->Owner().FindChild("Panel")->Transform().LocalScale().x, 1.0f);
}

TEST(PopupNames, KeepTheirNumbersAndClassNamesDropTheirNamespace) {
    EXPECT_EQ(static_cast<int>(PopupName::PermanentUpgrades), 100000);
    EXPECT_EQ(static_cast<int>(PopupName::PerkSelection), 100001);
    EXPECT_EQ(static_cast<int>(PopupName::None), 99999);
    EXPECT_EQ(core::ToString(PopupName::GameSettings), "GameSettings");
    // The last dot or double colon marks where the class name starts, so game::ui::WinPopup loses
    // both scopes and a bare WinPopup comes back unchanged.
    EXPECT_EQ(core::GetClassName("game.WinPopup"), "WinPopup");
    EXPECT_EQ(core::GetClassName("game::ui::WinPopup"), "WinPopup");
    EXPECT_EQ(core::GetClassName("WinPopup"), "WinPopup");
}

}  // namespace
