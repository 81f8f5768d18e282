/*
 * Opens the win and lose popups from their asset templates, reads the texts they show and presses
 * their buttons. A fake ended run supplies the stage, the rows and the stage's maximum; the popup
 * turns them into a payout that lands in a recording wallet, and its request for the next scene
 * lands in a list. The fixture binds its fakes before it starts the ad world, and each popup gets
 * its services from that container while it is instantiated. A frame has to pass after Show before
 * the texts are read.
 */
#include "../../core/AdsMediation/AdsTestSupport.h"
#include "../../core/Popups/PopupServiceStub.h"

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/ToastNotification/IToastService.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/Ads/IAdsRepository.h"
#include "game/Ads/RewardedAdButtonView.h"
#include "game/LoadingScreen/LoadingScreenEvents.h"
#include "game/ProgressionSystem/IProgressionService.h"
#include "game/ProgressionSystem/ResultPopups.h"
#include "game/RailVehicles/IRailVehicleSpeedService.h"

#include <map>

namespace {

using namespace game;

// One object answers for both the run and the stage settings. With 100 rows and 300 coins to a
// stage, each row past the start area is worth 3 coins.
struct EndedRun final : IProgressionService, IRailVehicleSpeedService {
    int level = 0, rows = 0, completed = 0;
    int GetCurrentLevel() const override { return level; }
    void SetLevelCompleted() override { ++completed; }
    int GetMaxDistanceReached() const override { return rows; }
    void SetMaxDistanceReached(int distance) override { rows = std::max(rows, distance); }
    double GetBaseSpeed() const override { return 1; }
    double GetBaseAccel() const override { return 1; }
    int GetMaxDistance() const override { return 100; }
    double GetMaxCoins() const override { return 300; }
    std::int64_t GetSpeedProgression() const override { return 0; }
    engine::Observable<std::int64_t> GetSpeedProgressionUpdate() override { return _speed.AsObservable(); }
    engine::Subject<std::int64_t> _speed;
};

struct Wallet final : core::IPlayerWalletService {
    // Keeps each payment apart instead of a balance, so one payment of 300 can be told from two of
    // 150.
    std::vector<std::pair<std::string, double>> added;
    void AddCurrency(std::string_view type, double amount) override { added.emplace_back(type, amount); }
    void SubtractCurrency(std::string_view, double) override {}
    double GetCurrencyAmount(std::string_view) const override { return 0; }
    bool HasEnoughCurrency(std::string_view, double) const override { return true; }
    bool HasEnoughCurrency(const std::map<std::string, double>&) const override { return true; }
    void ResetCurrency(std::string_view) override {}
};

struct Popups final : testing_fakes::PopupServiceStub {
    int hideAll = 0;
    void HideAll() override { ++hideAll; }
};

struct NoToast final : core::IToastService {
    void ShowToast(std::string_view, float, glm::vec3) override {}
};
struct NoAdsFlag final : IAdsRepository {
    bool GetNoAdsActive() const override { return false; }
    void SetNoAdsActive(bool) override {}
};

/// A result popup from its template, over the real ad button and the local video.
struct ResultPopups : testing::Test {
    adstest::AdsWorld ads;
    std::unique_ptr<engine::Assets> assets = engine::Assets::FromFolders({RAILHEAD_SOURCE_ASSETS});
    engine::Scene& scene = ads.world.CreateScene("Game");
    EndedRun run;
    Wallet wallet;
    Popups popups;
    LoadingScreenEvents loading;
    NoToast toast;
    NoAdsFlag noAds;
    std::vector<LoadSceneParameters> loads;
    engine::Lifetime lifetime;

    // Ends the subscription while the list that its callback writes to still exists.
    ~ResultPopups() override { lifetime.End(); }
    ResultPopups() {
        engine::resources::Use(assets.get());
        ads.world.SetActiveScene(scene);
        auto& c = ads.container;
        // The run is bound under both of its interfaces, so the popup reads the distance and the
        // stage settings from the same object.
        c.Bind<IProgressionService>().FromInstance(run);
        c.Bind<IRailVehicleSpeedService>().FromInstance(run);
        c.Bind<core::IPlayerWalletService>().FromInstance(wallet);
        c.Bind<core::IPopupService>().FromInstance(popups);
        c.Bind<ILoadingScreenEvents>().FromInstance(loading);
        c.Bind<core::IToastService>().FromInstance(toast);
        c.Bind<IAdsRepository>().FromInstance(noAds);
        loading.OnShowScreenAndLoad().Subscribe(lifetime,
                                                [this](const LoadSceneParameters& p) { loads.push_back(p); });
        ads.Start();
        ads.Run(1.0);
    }
    // The callback injects the services during instantiation, so they are there before Show uses
    // them. The reference returned is to a component in the scene and is good only until its owner
    // is destroyed.
    RunResultPopup& Open(std::string_view name) {
        auto& object = assets->Instantiate(
            name, scene, [this](engine::GameObject& o) { ads.container.InjectGameObject(o); });
        auto* popup = object.GetComponent<RunResultPopup>();
        popup->Show();  // as the game mode shows it: without parameters
        ads.Frame();
        return *popup;
    }
    // Compares against the name of the object that owns the text and takes the first match. If
    // there is none, the marker makes the comparison in the test fail with a readable value.
    std::string TextOf(std::string_view path) {
        for (auto* text : scene.FindAll<engine::ui::Text>())
            if (text->Owner().Name() == path) return text->text;
        return "<none>";
    }
};

TEST_F(ResultPopups, BothTwinsShowTheStageTheDistancePastTheStartAndTheLinearPayout) {
    run.level = 4;
    run.rows = 64;  // 50 rows past the start area: half the way, half the coins
    for (const char* name : {"WinPopup", "LosePopup"}) {
        auto& popup = Open(name);
        // The level counts from zero and is shown counting from one, so 4 reads as Stage 5.
        EXPECT_EQ(TextOf("Level"), "Stage 5") << name;
        // The text gives 100 miles for each row: 64 - 14 = 50 rows read as 5000 mi.
        EXPECT_EQ(TextOf("Distance"), "5000 mi") << name;
        // Half of the stage's 100 rows pays half of its 300 coins.
        EXPECT_EQ(TextOf("Coins"), "150") << name;
        EXPECT_DOUBLE_EQ(popup.Coins(), 150) << name;
        // The old popup has to be gone before the next one opens, or TextOf could find the texts
        // of the first twin.
        popup.Owner().Destroy();
        ads.Frame();
    }
}

TEST_F(ResultPopups, ARunEndedInTheStartAreaShowsNoDistanceAndPaysNothing) {
    // Row 10 lies inside the 14 rows of the start area; 10 - 14 = -4 counts as no distance.
    run.rows = 10;
    auto& popup = Open("LosePopup");
    EXPECT_EQ(TextOf("Distance"), "0 mi");
    popup.GoToMenu();
    // A payout of zero still reaches the wallet as one entry.
    ASSERT_EQ(wallet.added.size(), 1u);
    EXPECT_EQ(wallet.added[0].second, 0.0);
}

TEST_F(ResultPopups, TheVideoDoublesThePayoutOnceAndTheMenuButtonPaysOnceAndGoesToTheMenu) {
    run.rows = 64;
    auto& popup = Open("WinPopup");
    ASSERT_TRUE(ads.Tap("DoubleButton"));
    // The extra 0.2 seconds carry the run past the end of the video, so the reward has arrived
    // before the checks.
    ads.Run(platform::LocalRewardedVideo::VideoSeconds + 0.2);
    // The text keeps the base amount and adds the factor, while Coins returns the doubled sum that
    // will be paid.
    EXPECT_EQ(TextOf("Coins"), "150 (x2)");
    EXPECT_DOUBLE_EQ(popup.Coins(), 300);
    EXPECT_FALSE(ads.Tap("DoubleButton"));  // the offer has gone
    popup.DoubleCoins();                    // a second reward changes nothing
    EXPECT_DOUBLE_EQ(popup.Coins(), 300);

    ASSERT_TRUE(ads.Tap("MenuButton"));
    popup.GoToMenu();  // a second press before the scene goes
    ASSERT_EQ(wallet.added.size(), 1u);
    EXPECT_EQ(wallet.added[0], (std::pair<std::string, double>{"Coins", 300}));
    EXPECT_EQ(popups.hideAll, 1);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].SceneName, "Menu");
    EXPECT_FALSE(loads[0].KeepPreviousScene);
    EXPECT_FALSE(loads[0].Type.has_value());
}

TEST_F(ResultPopups, LeavingWithoutTheVideoPaysTheUndoubledAmount) {
    // Row 214 is 200 rows past the start area, twice the stage's length, yet the share stops at
    // the whole 300 coins.
    run.rows = 214;  // past the finish: the stage's maximum
    Open("WinPopup");
    ASSERT_TRUE(ads.Tap("MenuButton"));
    ASSERT_EQ(wallet.added.size(), 1u);
    EXPECT_EQ(wallet.added[0].second, 300.0);
}

}  // namespace
