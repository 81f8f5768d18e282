/*
 * Checks rewarded ads from three sides. The first group drives the mediation, the loader and the
 * local video together in an AdsWorld, comparing the published events with the calls the video
 * service recorded. The Loader fixture replaces the mediation with a counter and publishes the
 * events by hand, so that only the retry timing is measured. The last test feeds the installer
 * good and bad settings.
 */
#include "AdsTestSupport.h"

#include "core/AdsMediation/AdsLoaderService.h"
#include "engine/assets/DataNode.h"
#include "engine/assets/Registry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"

#include <fstream>

namespace {

using adstest::AdsWorld;
using adstest::Heard;
using Records = std::vector<std::string>;

TEST(RewardedAds, WatchingToTheEndPaysOnceAndClosingEarlyPaysNothing) {
    AdsWorld ads;
    ads.Start();
    Heard heard(ads.Events());
    ads.Run(1.0);  // the start, then the loader's first load
    ASSERT_TRUE(ads.Mediation().IsRewardedAdReadyToShow());

    // The card counts on unscaled time, so it plays while the game is paused.
    ads.world.Clock().SetTimeScale(0);
    ads.Mediation().ShowRewardedAd("ad_double_resources_android");
    ads.Frame();
    auto* card = ads.video.Card();
    ASSERT_TRUE(card);
    EXPECT_FALSE(ads.Mediation().IsRewardedAdReadyToShow());
    // The video lasts five seconds. After one frame and 4.5 seconds just under half a second is
    // left, which the card rounds up to 1; the next 0.6 seconds carry it past the end.
    ads.Run(4.5);
    EXPECT_EQ(card->SecondsLeft(), 1);
    EXPECT_TRUE(heard.rewards.empty());
    ads.Run(0.6);
    EXPECT_FALSE(ads.video.Card());
    EXPECT_EQ(heard.rewards, Records{"ad_double_resources_android"});
    EXPECT_EQ(heard.hidden, Records{"ad_double_resources_android"});

    // The hidden event asked for the next video; this one is closed after two seconds.
    ads.Run(1.0);
    ASSERT_TRUE(ads.Mediation().IsRewardedAdReadyToShow());
    ads.Mediation().ShowRewardedAd("ad_double_resources_android");
    ads.Run(2.0);
    ASSERT_TRUE(ads.Tap("Close"));
    // Six seconds is longer than the whole video, so a countdown that went on after the close
    // would have paid a second reward by now.
    ads.Run(6.0);
    EXPECT_EQ(heard.rewards.size(), 1u);
    EXPECT_EQ(heard.hidden.size(), 2u);
    EXPECT_FALSE(ads.video.Card());
    // The first load comes from the start and the other two follow the hidden events, one after
    // the watched video and one after the closed one.
    EXPECT_EQ(ads.Records(),
              (Records{"initialize", "load", "show", "watched", "load", "show", "closed", "load"}));
}

TEST(RewardedAds, TheCardCoversEverythingAndSaysWhatItIs) {
    AdsWorld ads;
    ads.Start();
    ads.Run(1.0);
    ads.Mediation().ShowRewardedAd("ad_instant_cash_android");
    // After a tenth of a second about 4.9 seconds are left, which still shows as 5 in the text
    // checked at the end.
    ads.Run(0.1);
    const auto controls = ads.ui.ReachableControls();
    ASSERT_EQ(controls.size(), 1u);  // the backdrop stops taps to anything under it
    EXPECT_EQ(controls[0].object->Name(), "Close");
    EXPECT_GE(controls[0].rect.max.x - controls[0].rect.min.x, 44.0f);
    EXPECT_GE(controls[0].rect.max.y - controls[0].rect.min.y, 44.0f);
    // The driver reaches the button as `LocalAdView._closeButton`.
    const auto close = engine::assets::FindReference(*ads.video.Card(), "_closeButton");
    ASSERT_TRUE(close.isReference);
    EXPECT_EQ(close.object, controls[0].object.Get());
    auto* countdown = ads.video.Card()->Owner().GetComponentInChildren<engine::ui::Text>();
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->text, "Video \u2014 5");
}

TEST(RewardedAds, FailuresOfTheServiceReachTheHubAndPayNothing) {
    // A failed start: only the failure is told, and nothing loads.
    {
        AdsWorld ads;
        // Set before Start(), because initializing the container is what starts the service.
        ads.video.Scripted().failStart = true;
        ads.Start();
        Heard heard(ads.Events());
        ads.Run(3.0);
        // The hub keeps the last value of these two events, so the outcome can be read here
        // without having subscribed before the start.
        EXPECT_TRUE(ads.Events().OnAdsSDKInitializeFailed().HasValue());
        EXPECT_FALSE(ads.Events().OnAdsSDKInitializeSuccess().HasValue());
        EXPECT_FALSE(ads.Mediation().IsRewardedAdReadyToShow());
        EXPECT_EQ(ads.Records(), Records{"initialize"});
    }
    // A video that cannot be shown is reloaded at once; a stalled load never makes one ready.
    {
        AdsWorld ads;
        ads.video.Scripted().failDisplays = 1;
        ads.Start();
        Heard heard(ads.Events());
        ads.Run(1.0);
        ads.Mediation().ShowRewardedAd("ad_double_resources_android");
        // The first video has loaded by now, so the stall catches the reload that follows the
        // failed display. That load is recorded but leaves nothing ready, even after ten seconds.
        ads.video.Scripted().stallLoads = true;
        ads.Run(10.0);
        EXPECT_EQ(heard.displayFailures, Records{"The video could not be shown"});
        EXPECT_TRUE(heard.rewards.empty());
        EXPECT_FALSE(ads.Mediation().IsRewardedAdReadyToShow());
        EXPECT_EQ(ads.Records(), (Records{"initialize", "load", "show", "load"}));
    }
}

TEST(RewardedAds, TheDevelopmentVariantLoadsOnStartAndAfterEachPlacedDisplay) {
    AdsWorld ads;
    ads.Start(true);
    ads.Run(1.0);
    // Its own load, then the loader's on hearing of the start.
    EXPECT_EQ(ads.Records(), (Records{"initialize", "load", "load"}));
    ads.Mediation().ShowRewardedAd("ad_shop_free_gems_android");
    ads.Run(0.1);
    // The last load is there a tenth of a second after the show, while the five-second video is
    // still running, so it follows the display and not the end.
    EXPECT_EQ(ads.Records(), (Records{"initialize", "load", "load", "show", "load"}));
}

/// A mediation service that only counts loads, so the loader's waits can be timed.
struct CountingMediation final : core::IAdsMediationService {
    int loads = 0;
    void LoadRewardedAd() override { ++loads; }
    void ShowRewardedAd(const std::string&) override {}
    bool IsRewardedAdReadyToShow() override { return false; }
    void ShowMediationDebugger() override {}
};

// The loader is declared last because it is built from the events, the mediation and the time; it
// is therefore also destroyed before them.
struct Loader : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    core::AdsEvents events;
    CountingMediation mediation;
    core::AdsLoaderService loader{events, mediation, time};

    ~Loader() override { loader.Dispose(); }

    /// Seconds of game time until the next load; -1 when none comes within `limit`.
    double UntilNextLoad(double limit = 100.0) {
        // The counter is compared before each step, so a load that arrives during the fortieth
        // step of 0.05 is reported as about 2.0. The result is exact to one step, which is why the
        // callers allow a difference of 0.06.
        const int before = mediation.loads;
        for (double waited = 0; waited < limit; waited += 0.05) {
            if (mediation.loads != before) return waited;
            world.Frame(0.05);
        }
        return -1;
    }
};

// The success is published before the loader subscribes, and it must still cause the first load.
// The hidden and the display-failed events then add one load each, which makes three.
TEST_F(Loader, TheStartIsHeardEvenWhenItCameFirst) {
    events.OnAdsSDKInitializeSuccess().Publish();
    loader.Initialize();
    EXPECT_EQ(mediation.loads, 1);
    events.OnRewardedAdHiddenEvent().Publish({});
    events.OnRewardedAdDisplayFailedEvent().Publish({});
    EXPECT_EQ(mediation.loads, 3);
}

TEST_F(Loader, FailedLoadsAreRetriedAfterGrowingWaitsWithoutEnd) {
    loader.Initialize();
    events.OnAdsSDKInitializeSuccess().Publish();
    // The wait doubles with each failure in a row, from 2 up to 64, and then stays there; the
    // repeated 64s show that the loader neither waits longer nor gives up.
    for (double expected : {2, 4, 8, 16, 32, 64, 64, 64, 64}) {
        events.OnRewardedAdLoadFailedEvent().Publish({});
        EXPECT_NEAR(UntilNextLoad(), expected, 0.06);
    }
    // A success starts the count again.
    events.OnRewardedAdLoadSuccessEvent().Publish({});
    events.OnRewardedAdLoadFailedEvent().Publish({});
    EXPECT_NEAR(UntilNextLoad(), 2, 0.06);

    // The waits are game time: a paused game does not retry.
    events.OnRewardedAdLoadFailedEvent().Publish({});
    world.Clock().SetTimeScale(0);
    // This is the second failure since the success, so its wait is 4. Ten seconds of frames at
    // time scale 0 use up none of it, and the full 4 are still to come once the scale is back at
    // 1.
    EXPECT_EQ(UntilNextLoad(10), -1);
    world.Clock().SetTimeScale(1);
    EXPECT_NEAR(UntilNextLoad(), 4, 0.06);
}

// A failure alone schedules a retry, even with no start heard. After Dispose() neither that retry
// nor a later start may load, so the count stays at 0.
TEST_F(Loader, DisposingEndsPendingRetries) {
    loader.Initialize();
    events.OnRewardedAdLoadFailedEvent().Publish({});
    loader.Dispose();
    EXPECT_EQ(UntilNextLoad(10), -1);
    events.OnAdsSDKInitializeSuccess().Publish();
    EXPECT_EQ(mediation.loads, 0);
}

TEST(AdsMediationInstaller, TheAdUnitIdsAreSixteenHexadecimalCharactersFromTheSettings) {
    engine::Assets shipped;
    const auto ids = core::AdsMediationInstaller::ReadSettings(shipped);
    EXPECT_TRUE(core::AdsMediationInstaller::IsAdUnitId(ids.AndroidADUnitId));
    EXPECT_TRUE(core::AdsMediationInstaller::IsAdUnitId(ids.iOSADUnitId));

    struct Case {
        const char* settings;
        const char* field;
    };
    // The first Android id has only 15 characters. The second case has a valid Android id, so the
    // error must name the iOS one, which has the right length but ends in two letters that are not
    // hexadecimal. The third has no ads section at all, and the error names the section itself.
    for (auto [settings, field] :
         {Case{"ads:\n  AndroidADUnitId: 3f9c2a71d04be85\n  iOSADUnitId: 8b17e5c0a39d4f62\n",
               "ads.AndroidADUnitId"},
          Case{"ads:\n  AndroidADUnitId: 3f9c2a71d04be856\n  iOSADUnitId: 8b17e5c0a39d4fzz\n",
               "ads.iOSADUnitId"},
          Case{"product: Railhead\n", "ads"}}) {
        SCOPED_TRACE(settings);
        TempFolder front;
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the assets read it.
        std::ofstream(front.Path() / "settings.yaml") << settings;
        engine::Assets assets({front.Path()});
        try {
            core::AdsMediationInstaller::ReadSettings(assets);
            // Reached only when the bad settings did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const engine::assets::AssetError& error) {
            EXPECT_EQ(error.Field(), field);
            EXPECT_NE(error.File().find("settings.yaml"), std::string::npos);
        }
    }
}

}  // namespace
