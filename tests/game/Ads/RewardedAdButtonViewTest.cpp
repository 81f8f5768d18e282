/*
 * Drives rewarded ad buttons by taps, from the click through the mediation and the local video to
 * the reward callback. The fixture binds a fake toast service and a fake no-ads flag into the ads
 * container, then builds buttons that are injected from it. Tests start the ads, give each button
 * a placement and a callback with Init, tap by object name and let time run. What counts is how
 * often each callback ran, which toasts appeared and which calls the video recorded.
 */
#include "../../core/AdsMediation/AdsTestSupport.h"

#include "core/ToastNotification/IToastService.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Ads/RewardedAdButtonView.h"
#include "game/SaveGame/AdsRepository.h"

namespace {

using adstest::Heard;

double LocalVideoSeconds();

constexpr const char* DoubleCoins = "ad_double_resources_android";
constexpr const char* InstantCash = "ad_instant_cash_android";

// Keeps message and duration of each toast in order, so tests can count them as well as read them.
struct FakeToast final : core::IToastService {
    std::vector<std::pair<std::string, float>> shown;
    void ShowToast(std::string_view message, float seconds, glm::vec3) override {
        shown.emplace_back(message, seconds);
    }
};

struct FakeAdsRepository final : game::IAdsRepository {
    bool noAds = false;
    bool GetNoAdsActive() const override { return noAds; }
    void SetNoAdsActive(bool value) override { noAds = value; }
};

/// Ad buttons on a screen, over the real ads and the local video.
struct AdButtons : testing::Test {
    adstest::AdsWorld ads;
    FakeToast toast;
    FakeAdsRepository repository;
    engine::Scene& scene = ads.world.CreateScene("Game");
    engine::GameObject& canvas = scene.CreateObject("Canvas");

    // Both services are bound before a button exists, because MakeButton injects its view from
    // this container.
    AdButtons() {
        canvas.AddComponent<engine::ui::Canvas>();
        ads.container.Bind<core::IToastService>().FromInstance(toast);
        ads.container.Bind<game::IAdsRepository>().FromInstance(repository);
    }
    /// A button, 200x80 at window height `y`, with its ad view; wired as a layout would wire it.
    game::RewardedAdButtonView& MakeButton(std::string name, float y) {
        auto& rect = engine::ui::CreateElement(canvas, std::move(name));
        // Anchored to the top centre of the canvas, where up is positive, so a window height of
        // 300 becomes an offset of -300.
        rect.Place({0.5f, 1.0f}, {200, 80}, {0, -y});
        rect.Owner().AddComponent<engine::ui::Image>();
        rect.Owner().AddComponent<engine::ui::Button>();
        auto& view = rect.Owner().AddComponent<game::RewardedAdButtonView>();
        // The view is added by hand, so its dependencies have to be injected explicitly before a
        // test calls Init.
        ads.container.Inject(view);
        return view;
    }
    void StartWithAdReady() {
        ads.Start();
        ads.Run(1.0);
        ASSERT_TRUE(ads.Mediation().IsRewardedAdReadyToShow());
    }
};

TEST_F(AdButtons, AWatchedVideoPaysTheButtonOfItsPlacementOnce) {
    StartWithAdReady();
    int doubled = 0, cashed = 0;
    MakeButton("Double", 300).Init(DoubleCoins, [&] { ++doubled; });
    MakeButton("Cash", 500).Init(InstantCash, [&] { ++cashed; });
    ads.Frame();

    ASSERT_TRUE(ads.Tap("Double"));
    ASSERT_TRUE(ads.video.Card());
    EXPECT_FALSE(ads.Tap("Cash"));  // the card covers the screen
    // Runs just past the end of the video, the point at which the reward is due.
    ads.Run(LocalVideoSeconds());
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(cashed, 0);
    // More time after the reward must not pay a second time.
    ads.Run(10.0);
    EXPECT_EQ(doubled, 1);

    // Closed early, the next video pays nothing.
    ASSERT_TRUE(ads.Tap("Double"));
    ads.Run(1.0);
    ASSERT_TRUE(ads.Tap("Close"));
    ads.Run(10.0);
    EXPECT_EQ(doubled, 1);
    EXPECT_TRUE(toast.shown.empty());
}

TEST_F(AdButtons, NoAdsPaysAtOnceWithoutAVideoEvenWhenTheServiceNeverStarted) {
    // The video service fails to start, so a payment here cannot have come from a video.
    ads.video.Scripted().failStart = true;
    ads.Start();
    Heard heard(ads.Events());
    int revenue = 0;
    ads.Events().OnRewardedAdRevenuePaidEvent().Subscribe(heard.lifetime, [&] { ++revenue; });
    repository.noAds = true;
    int doubled = 0;
    auto& button = MakeButton("Double", 300);
    button.Init(DoubleCoins, [&] { ++doubled; });
    ads.Run(1.0);

    ASSERT_TRUE(ads.Tap("Double"));
    EXPECT_EQ(doubled, 1);
    EXPECT_FALSE(ads.video.Card());
    // The reward still goes out as an event naming its placement, but no hidden or revenue event
    // comes with it, since nothing was shown.
    EXPECT_EQ(heard.rewards, std::vector<std::string>{DoubleCoins});
    EXPECT_TRUE(heard.hidden.empty());
    EXPECT_EQ(revenue, 0);
    // The failed start is the single call on record: the click led to no load and no show.
    EXPECT_EQ(ads.Records(), std::vector<std::string>{"initialize"});
}

TEST_F(AdButtons, WithoutAVideoAClickSaysSoAndPaysNothing) {
    // Loads never finish, so the service is started but has no video ready when the button is
    // tapped.
    ads.video.Scripted().stallLoads = true;
    ads.Start();
    int doubled = 0;
    MakeButton("Double", 300).Init(DoubleCoins, [&] { ++doubled; });
    ads.Run(1.0);
    ASSERT_TRUE(ads.Tap("Double"));
    ASSERT_TRUE(ads.Tap("Double"));
    EXPECT_EQ(doubled, 0);
    // Each of the two clicks gets its own message; the second is not swallowed while the first may
    // still be up.
    ASSERT_EQ(toast.shown.size(), 2u);
    EXPECT_EQ(toast.shown[0].first, "No video right now. Try again in a moment.");
    EXPECT_EQ(toast.shown[0].second, 1.0f);
}

TEST_F(AdButtons, ASecondInitReplacesThePlacementAndTheReward) {
    StartWithAdReady();
    int first = 0, second = 0;
    auto& button = MakeButton("Double", 300);
    button.Init(InstantCash, [&] { ++first; });
    // The same view is set up again, as for a reused button. Placement and callback must both be
    // replaced, not added to.
    button.Init(DoubleCoins, [&] { ++second; });
    ads.Frame();
    ASSERT_TRUE(ads.Tap("Double"));  // one click shows one video
    // A click handler left over from the first Init would show up here as a second "show".
    EXPECT_EQ(ads.Records(), (std::vector<std::string>{"initialize", "load", "show"}));
    ads.Run(LocalVideoSeconds());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Publishes a reward for the old placement directly, which proves that the first callback no
    // longer listens.
    ads.Events().OnRewardedAdReceiveRewardEvent().Publish(core::AdEvent{.Placement = InstantCash});
    EXPECT_EQ(first, 0);
}

TEST_F(AdButtons, AButtonThatGoesWhileItsVideoPlaysIsNotPaidAndNothingBreaks) {
    StartWithAdReady();
    // The callback shares ownership of the counter, so it can still be read after the button and
    // its callback are gone.
    auto paid = std::make_shared<int>(0);
    auto& button = MakeButton("Double", 300);
    button.Init(DoubleCoins, [paid] { ++*paid; });
    ads.Frame();
    ASSERT_TRUE(ads.Tap("Double"));
    // The object goes while its video is still playing, so the reward arrives with no button left
    // to take it.
    button.Owner().Destroy();  // the popup went, say with its scene
    ads.Run(LocalVideoSeconds());
    EXPECT_EQ(*paid, 0);
    EXPECT_FALSE(ads.video.Card());
    // The loader goes on: the next video is loaded for whoever asks.
    ads.Run(1.0);
    EXPECT_TRUE(ads.Mediation().IsRewardedAdReadyToShow());
}

// The extra 0.2 seconds carry a run safely over the end of the video, so that no test depends on
// the exact last frame.
double LocalVideoSeconds() { return platform::LocalRewardedVideo::VideoSeconds + 0.2; }

}  // namespace
