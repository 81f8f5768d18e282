#include "GameSession.h"

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/host/Preferences.h"
#include "game/Tutorial/TutorialTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using scenarios::AllFeatures;
using scenarios::DataFolder;
using scenarios::GameSession;

std::vector<std::filesystem::path> FeatureAssets() { return {AllFeatures(), RAILHEAD_SOURCE_ASSETS}; }

constexpr std::int64_t Epoch = 1'800'000'000;
constexpr double FreeGemsPeriodSeconds = 4 * 3600;  // the shipped limit: three videos, then four hours

nlohmann::json First(GameSession& game, const std::string& target) {
    auto matches = game.Must("find " + target)["matches"];
    if (matches.empty()) {
        ADD_FAILURE() << "nothing matches " << target;
        return nlohmann::json::object();
    }
    return matches[0];
}

bool Shown(GameSession& game, const std::string& target) {
    return First(game, target).value("active", false);
}

double Gems(GameSession& game) {
    return game.Service<core::IPlayerWalletService>("Entry").GetCurrencyAmount("Gems");
}

nlohmann::json Scheduled(const std::filesystem::path& folder) {
    std::ifstream file(folder / "notifications.json");
    if (!file) return nlohmann::json::array();
    return nlohmann::json::parse(file)["scheduled"];
}

void OpenShop(GameSession& game) {
    // A prompt the menu offered is answered first: it stands over the tab bar.
    const auto offered = game.Must("state")["popups"];
    if (std::find(offered.begin(), offered.end(), "LocalNotificationsOnStart") != offered.end())
        game.Must("tap LocalNotificationsOnStartPopupView._acceptButton");
    if (std::find(offered.begin(), offered.end(), "RateUs") != offered.end()) {
        game.Must("tap RateUsPopupView._noRateButton");
        game.Must("tap RateUsPopupView._dontLeaveFeedbackButton");
    }
    game.Must("wait 1");
    game.Must("tap ShopBottomHUDButton._buttonOpen");
    game.Must("wait 1");
    const auto popups = game.Must("state")["popups"];
    ASSERT_NE(std::find(popups.begin(), popups.end(), "Shop"), popups.end()) << popups.dump();
}

/// A player with the extra features who has been through the start tutorial, which would
/// otherwise take the first menu.
void PastTheStartTutorial(const DataFolder& folder) {
    GameSession game(folder.path, 1, Epoch - 600, FeatureAssets());
    game.Must("wait 2");
    game.Service<game::ITutorialRepository>("Entry").SetTutorialComplete(game::TutorialType::StartTutorial);
    game.Must("quit");
}

TEST(Shop, ATabScrollsToItsSectionAndScrollingByHandSelectsTheTabInView) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 2");
    OpenShop(game);
    EXPECT_TRUE(Shown(game, "ShopTabButtonView[0]._inactiveButton")) << "the shop opens on its first tab";
    EXPECT_FALSE(Shown(game, "ShopTabButtonView[1]._inactiveButton"));
    EXPECT_TRUE(game.Must("find FreeGemsByRewardedAdButtonView")["matches"].empty())
        << "the shipped shop holds no free-gems button: nothing installs what it needs";

    const double gemsTop = First(game, "ShopScrollerRegisterView[0]")["rect"][1];
    const double listTop = First(game, "ScrollTabAdapter")["rect"][1];
    game.Must("tap ShopTabButtonView[1]._activeButton");
    EXPECT_TRUE(Shown(game, "ShopTabButtonView[1]._inactiveButton")) << "the tapped tab is selected at once";
    game.Must("wait 0.5");
    EXPECT_NEAR(First(game, "ShopScrollerRegisterView[1]")["rect"][1].get<double>(), listTop, 1.0)
        << "its section meets the top of the list";
    EXPECT_LT(First(game, "ShopScrollerRegisterView[0]")["rect"][1].get<double>(), gemsTop);
    EXPECT_FALSE(Shown(game, "ShopTabButtonView[0]._inactiveButton"));

    // A drag down brings the first section back, and its tab with it.
    game.Must("drag 270 420 270 900 0.4");
    game.Must("wait 1");
    EXPECT_TRUE(Shown(game, "ShopTabButtonView[0]._inactiveButton"));
    EXPECT_FALSE(Shown(game, "ShopTabButtonView[1]._inactiveButton"));
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

TEST(Shop, FreeGemsUpToTheLimitThenACountdownThatHoldsThroughARestartUntilThePeriodEnds) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    constexpr const char* Watch = "TimedRewardedAdButtonView._rewardedAdButtonView";
    constexpr const char* Wait = "TimedRewardedAdButtonView._adOnCooldownButton";
    constexpr const char* Countdown = "TimedRewardedAdButtonView._adOnCooldownText";
    PastTheStartTutorial(folder);
    std::string countdown;
    {
        GameSession game(folder.path, 1, Epoch, FeatureAssets());
        game.Must("wait 2");
        OpenShop(game);
        for (int video = 1; video <= 3; ++video) {
            ASSERT_TRUE(Shown(game, Watch)) << "video " << video;
            game.Must(std::string("tap ") + Watch);
            game.Must("wait 6");  // the local video plays for 5 s, then pays
            EXPECT_EQ(Gems(game), 10.0 * video);
        }
        EXPECT_FALSE(Shown(game, Watch)) << "three videos spend the period";
        ASSERT_TRUE(Shown(game, Wait));
        countdown = First(game, Countdown)["text"];
        EXPECT_EQ(countdown.substr(0, 6), "3h 59m") << countdown;
        game.Must("wait 2");
        EXPECT_NE(First(game, Countdown)["text"], countdown) << "the countdown runs";
        game.Must(std::string("tap ") + Wait);
        EXPECT_EQ(Gems(game), 30.0) << "the cooldown button pays nothing";
        const std::string toast = First(game, "ToastView._message")["text"];
        EXPECT_EQ(toast.substr(0, 25), "Next free video in 3h 59m") << toast;
        if (const char* keep = std::getenv("RAILHEAD_KEEP_SHOTS"))
            game.Must("shot " + (std::filesystem::path(keep) / "shop-cooldown.png").string());
        EXPECT_EQ(game.Must("state")["errors"], 0);
        game.Must("quit");
    }

    // An hour later the game starts again: the period goes on from where it was.
    GameSession again(folder.path, 1, Epoch + 3600, FeatureAssets());
    again.Must("wait 2");
    OpenShop(again);
    ASSERT_TRUE(Shown(again, Wait));
    const std::string later = First(again, Countdown)["text"];
    EXPECT_EQ(later.substr(0, 6), "3h 00m") << later << ": the period started with the first video";

    // Away from the game past the period's end: the reminder of free gems is due when it ends,
    // and the button is back the moment the player returns.
    again.Must("background");
    // (What the earlier quits scheduled is still there: only a return to the game cancels it.)
    const auto scheduled = Scheduled(folder.path);
    ASSERT_GE(scheduled.size(), 4u);
    const auto& freeGems = scheduled.back();  // after the three offline reminders of this trip
    EXPECT_EQ(freeGems["title"], "Free gems are back") << freeGems.dump();
    const double due = freeGems["delaySeconds"];
    EXPECT_NEAR(due, FreeGemsPeriodSeconds - 3600, 30) << "due when the period ends";
    again.Must("clock " + std::to_string(due + 5));
    again.Must("foreground");
    again.Must("wait 0.1");
    ASSERT_TRUE(Shown(again, Watch));
    EXPECT_FALSE(Shown(again, Wait));
    EXPECT_TRUE(Scheduled(folder.path).empty()) << "returning cancels the reminders";

    // A new period spent, the wall clock jumps past its end while the shop stays open: the
    // button comes back within a second.
    for (int video = 1; video <= 3; ++video) {
        again.Must(std::string("tap ") + Watch);
        again.Must("wait 6");
    }
    EXPECT_EQ(Gems(again), 60.0);
    ASSERT_TRUE(Shown(again, Wait));
    again.Must("clock " + std::to_string(FreeGemsPeriodSeconds));
    again.Must("wait 1.5");
    EXPECT_TRUE(Shown(again, Watch));
    EXPECT_FALSE(Shown(again, Wait));
    EXPECT_EQ(again.Must("state")["errors"], 0);
}

}  // namespace
