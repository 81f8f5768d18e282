/*
 * Plays whole scene changes against a simulated game to check the loading screen. Each test
 * publishes a request on the shared events object, advances the clock by hand, then looks at which
 * views exist, which scenes have started and what was logged. The request puts a view up at once,
 * the scene change starts about half a second of game time later, and the new scene's first-frame
 * report takes the view away. The fixture has to bind everything before it starts the game.
 */
#include "core/Analytics/AnalyticsService.h"
#include "core/LogCapture.h"
#include "core/Popups/PopupFixture.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "game/LoadingScreen/LoadingScreenService.h"

#include <gtest/gtest.h>

#include <string>

namespace loading_test {

class Loader final : public core::PopupLoader {
public:
    // AnalyticsConsent is the one popup registered, so it is the one these tests can open.
    Loader() { Register<core::AnalyticsConsentPopupView>(core::PopupName::AnalyticsConsent); }
    BOOST_DESCRIBE_CLASS(Loader, (core::IPopupLoader), (), (), ())
};

}  // namespace loading_test

namespace {

using game::LoadSceneParameters;

struct LoadingScreen : testing::Test {
    popup_test::PopupWorld<loading_test::Loader> game{std::string(RAILHEAD_TEST_DATA) +
                                                      "/game/LoadingScreen/fixtures"};
    game::LoadingScreenEvents events;
    // Both templates are looked up in the assets of game, so config must stay declared after it.
    game::LoadingScreenConfig config{engine::TemplateRef(*game.assets, "DefaultLoadingScreenView"),
                                     engine::TemplateRef(*game.assets, "LevelLoadingView")};
    std::vector<std::string> scenesStarted;
    // Declared after scenesStarted and therefore destroyed before it, since the subscribed
    // callback appends to that vector.
    engine::Lifetime subscriptions;

    LoadingScreen() {
        // The helper is reached through static calls, so it must be given this world before the
        // subscription below, and is reset in the destructor.
        core::GameSceneHelper::Use(game.world, game.time);
        // Every scene reports its first frame, as the game's scenes do.
        game.world.SetSceneBuilder([this](engine::Scene& scene) {
            // The reporter is handed the fixture's events directly. The same object is bound for
            // the service, so both ends of the report meet there.
            scene.CreateObject("Reporter").AddComponent<game::SceneLoadReporter>().Construct(events);
        });
        core::GameSceneHelper::GetOnSceneChangeStart().Subscribe(
            subscriptions,
            [this](const core::SceneChangeEvent& change) { scenesStarted.push_back(change.SceneName); });
        game.project.Bind<game::LoadingScreenEvents>().Under<game::ILoadingScreenEvents>().FromInstance(
            events);
        game.project.Bind<game::LoadingScreenConfig>().FromInstance(config);
        game.project.Bind<game::LoadingScreenService>().InterfacesAndSelf().AsSingle();
        // Comes last, once the events, config and service are all bound.
        game.Start();
    }
    ~LoadingScreen() override {
        game.project.Dispose();
        core::GameSceneHelper::Reset();
    }
    game::LoadingScreenService& Service() { return game.project.Resolve<game::LoadingScreenService>(); }
    std::vector<std::string> Views() {
        std::vector<std::string> names;
        for (auto* view : game.world.FindAll<game::LoadingScreenView>())
            names.push_back(view->Owner().Name());
        return names;
    }
    // The 1e-9 absorbs rounding in the running sum. Run(0.45) should be nine frames of 0.05, and a
    // sum left just under 0.45 would otherwise add a tenth.
    void Run(double seconds, double frame = 0.05) {
        for (double at = 0; at < seconds - 1e-9; at += frame) game.Frame(frame);
    }
};

TEST_F(LoadingScreen, AChangeClosesThePopupsCoversTheScreenAndUncoversTheNewScene) {
    game.Popups().Show(core::PopupName::AnalyticsConsent);
    // Capture begins after the popup is open, so the count of one below belongs to the change
    // alone.
    core::testing::LogCapture log;
    events.OnShowScreenAndLoad().Publish({std::nullopt, "Menu", 0.25f, true});
    EXPECT_EQ(log.Errors("Popup not destroyed: AnalyticsConsentPopupView(Clone)!"), 1);
    EXPECT_TRUE(game.Popups().GetActivePopups().empty());
    EXPECT_EQ(Views(), std::vector<std::string>{"DefaultLoadingScreenView(Clone)"}) << "shown at once";

    // Nine frames reach 0.45 s, short of the half second; the two after them reach 0.55 s and pass
    // it.
    Run(0.45);
    EXPECT_TRUE(scenesStarted.empty()) << "half a second first";
    Run(0.1);
    EXPECT_EQ(scenesStarted, std::vector<std::string>{"Menu"});
    EXPECT_EQ(Views().size(), 1u) << "the view outlives the change it covers";
    Run(0.5);
    EXPECT_NE(game.world.FindScene("Menu"), nullptr);
    EXPECT_NE(game.world.FindScene("Entry"), nullptr) << "kept, as asked";
    EXPECT_TRUE(Views().empty()) << "the new scene's first frame took it away";
    EXPECT_EQ(log.Errors(), 1);

    // The next change unloads the scene on show; with nothing open, nothing is reported.
    events.OnShowScreenAndLoad().Publish({std::nullopt, "Game", 0.25f, false});
    // The total of errors stays at one, which shows that the second change logged none.
    Run(1.2);
    EXPECT_EQ(game.world.FindScene("Menu"), nullptr);
    EXPECT_EQ(game.world.ActiveScene()->Name(), "Game");
    EXPECT_TRUE(Views().empty());
    EXPECT_EQ(log.Errors(), 1);
}

// The type is compared with its case: "level" picks the level view, while "Level" and no type at
// all fall back to the default one.
TEST_F(LoadingScreen, TheLevelViewIsForRequestsOfTypeLevelAlone) {
    struct Case {
        std::optional<std::string> type;
        std::string view;
    };
    for (const auto& [type, view] :
         {Case{"level", "LevelLoadingView(Clone)"}, Case{"Level", "DefaultLoadingScreenView(Clone)"},
          Case{std::nullopt, "DefaultLoadingScreenView(Clone)"}}) {
        SCOPED_TRACE(type.value_or("none"));
        events.OnShowScreenAndLoad().Publish({type, "Menu", 0.25f, true});
        EXPECT_EQ(Views(), std::vector<std::string>{view});
        Run(1.5);
        EXPECT_TRUE(Views().empty());
        // Goes back to Entry so that each case starts its change from the same scene.
        core::GameSceneHelper::ReloadGame("Entry");
        Run(0.1);
    }
}

TEST_F(LoadingScreen, APausedGameHoldsTheChange) {
    game.world.Clock().SetTimeScale(0);
    events.OnShowScreenAndLoad().Publish({std::nullopt, "Menu", 0.25f, true});
    // Sixty frames pass, but at time scale 0 they add no game time, so the wait stays pending with
    // the view already up.
    Run(3.0);
    EXPECT_TRUE(scenesStarted.empty());
    EXPECT_EQ(Views().size(), 1u);
    game.world.Clock().SetTimeScale(1);
    Run(1.5);
    EXPECT_EQ(scenesStarted, std::vector<std::string>{"Menu"});
    EXPECT_TRUE(Views().empty());
}

}  // namespace
