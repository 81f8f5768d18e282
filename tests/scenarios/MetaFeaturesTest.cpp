#include "GameSession.h"

#include "engine/host/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// The meta-game features the shipped game leaves idle, played through the real game with the
// folder that installs them: the start tutorial, the prompt queue and the language choice.

namespace {

using scenarios::AllFeatures;
using scenarios::DataFolder;
using scenarios::GameSession;

std::vector<nlohmann::json> AnalyticsEvents(const std::filesystem::path& folder, const std::string& name) {
    std::vector<nlohmann::json> events;
    std::ifstream file(folder / "services" / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["event"] == name) events.push_back(event);
    }
    return events;
}

/// The value saved under `key` in one of the save's dictionaries, or null.
nlohmann::json Saved(GameSession& game, const std::string& record, const std::string& member,
                     const std::string& key) {
    auto save = game.Must("save")["save"];
    for (const auto& pair : save[record][member]["pairs"])
        if (pair["key"] == key) return pair["value"];
    return nullptr;
}

nlohmann::json Popups(GameSession& game) { return game.Must("state")["popups"]; }

/// Whether a translated text of the screen reads `text`.
bool Shows(GameSession& game, const std::string& text) {
    const auto found = game.Must("find QuenbryLocalizeStringEvent");
    for (const auto& match : found["matches"])
        if (match.value("text", "") == text) return true;
    return false;
}

struct MetaFeatures : ::testing::Test {
    DataFolder folder;
    MetaFeatures() { engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1); }

    /// A picture of the screen, kept where RAILHEAD_KEEP_SHOTS names a folder.
    void Shot(GameSession& game, const std::string& name) {
        game.Must("shot " + (folder.path / name).string());
        if (const char* keep = std::getenv("RAILHEAD_KEEP_SHOTS"))
            std::filesystem::copy_file(folder.path / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    std::unique_ptr<GameSession> Start(std::int64_t epoch = 1'800'000'000) {
        auto game = std::make_unique<GameSession>(
            folder.path, 1, epoch, std::vector<std::filesystem::path>{AllFeatures(), RAILHEAD_SOURCE_ASSETS});
        game->Must("wait 3");
        return game;
    }

    /// The welcome page: shows the whole text, then moves on.
    static void PassWelcome(GameSession& game) {
        game.Must("wait 2");  // the overlay comes once the menu has finished loading
        game.Must("tap DialogTutorialWidget._skipDialog");
        game.Must("wait 1");
        game.Must("tap DialogTutorialStep._next");
        game.Must("wait 3");
    }

    /// Plays one run from the menu's Play button and collects its coins on the way back.
    static void PlayARun(GameSession& game) {
        game.Must("tap MainMenuPopupView._playButton");
        game.Must("wait 3");
        ASSERT_EQ(game.Must("state")["scene"], "Game");
        const auto outcome = game.Must("autoplay")["outcome"];
        game.Must("wait 3");
        game.Must(outcome == "won" ? "tap WinPopup._gotToMenuButton" : "tap LosePopup._gotToMenuButton");
        game.Must("wait 4");
        ASSERT_EQ(game.Must("state")["scene"], "Menu");
    }

    /// The whole start tutorial, from a new save.
    void PlayTheTutorial(GameSession& game) {
        PassWelcome(game);
        PlayARun(game);
        game.Must("wait 4");
        game.Must("tap UpgradesBottomHUDButton._buttonOpen");
        game.Must("wait 1");
        ASSERT_EQ(Saved(game, "TutorialSave", "TutorialCompleted", "StartTutorial"), true);
    }
};

TEST_F(MetaFeatures, TheStartTutorialResumesAtItsPageAfterTheProcessEndsAndNeverReturns) {
    {
        auto game = Start();
        EXPECT_EQ(game->Must("find TutorialCanvasView")["matches"].size(), 1u);
        PassWelcome(*game);
        EXPECT_EQ(Saved(*game, "TutorialSave", "TutorialStep", "StartTutorial"), 0);
        Shot(*game, "tutorial-play.png");
    }  // the process ends on the Play page

    {
        auto game = Start();
        const auto play = game->Must("find ShowButtonWithArrowDialog[0]")["matches"][0];
        EXPECT_EQ(play["name"], "Play");
        EXPECT_TRUE(play["active"]) << "the new overlay starts after the saved page";
        EXPECT_FALSE(game->Do("tap DialogTutorialStep._next")["ok"]) << "the welcome is not shown again";
        PlayARun(*game);
        game->Must("wait 4");
        const auto upgrades = game->Must("find ShowButtonWithArrowDialog[1]")["matches"][0];
        EXPECT_EQ(upgrades["name"], "Upgrades");
        EXPECT_TRUE(upgrades["active"]) << "back from the run, the last page points at the Upgrades tab";
        game->Must("tap UpgradesBottomHUDButton._buttonOpen");
        game->Must("wait 1");
        EXPECT_EQ(Saved(*game, "TutorialSave", "TutorialCompleted", "StartTutorial"), true);
        EXPECT_FALSE(game->Do("find TutorialCanvasView")["matches"].size() > 0)
            << "the overlay goes when done";
        EXPECT_EQ(game->Must("state")["errors"], 0);
    }

    auto game = Start();
    EXPECT_EQ(game->Must("find TutorialCanvasView")["matches"].size(), 0u)
        << "a finished tutorial never returns";
}

TEST_F(MetaFeatures, PromptsKeepTheirOrderLimitsAndCooldownsAcrossRestarts) {
    constexpr std::int64_t Epoch = 1'800'000'000;
    {
        auto game = Start(Epoch);
        EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"})) << "no prompt while the tutorial runs";
        PlayTheTutorial(*game);
        game->Must("tap HomeBottomHUDButton._buttonOpen");
        game->Must("wait 2");
        EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu", "LocalNotificationsOnStart"}))
            << "the reminders question ranks first, and one prompt is the menu's limit";
        Shot(*game, "reminders.png");
        game->Must("tap LocalNotificationsOnStartPopupView._acceptButton");
        game->Must("wait 1");
        EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"}));
        EXPECT_EQ(game->Must("save")["save"]["LocalNotificationsSave"]["IsAccepted"], true);
        game->Must("quit");  // as closing the window, which writes what is pending
    }
    const auto shown = AnalyticsEvents(folder.path, "PromptDisplayed");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["parameters"],
              nlohmann::json::parse(R"({"PromptId":"NotificationsOptIn","GroupId":"Home"})"));
    EXPECT_EQ(AnalyticsEvents(folder.path, "local_notifications_accepted").size(), 1u);

    {
        auto game = Start(Epoch + 400);
        EXPECT_EQ(Saved(*game, "PromptSave", "Prompts", "NotificationsOptIn")["DisplayCount"], 1);
        EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"}))
            << "minutes later the question is on its day's cooldown, and rating waits ten minutes from the "
               "first start";
        game->Must("quit");
    }

    {
        auto game = Start(Epoch + 90'000);
        EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu", "LocalNotificationsOnStart"}))
            << "a day later the question comes back before the rating request";
        game->Must("tap LocalNotificationsOnStartPopupView._declineButton");
        game->Must("wait 1");
        EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"}))
            << "the limit holds: one prompt a visit";
        game->Must("quit");
    }
    EXPECT_EQ(AnalyticsEvents(folder.path, "local_notifications_declined").size(), 1u);

    auto game = Start(Epoch + 200'000);
    EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu", "RateUs"}))
        << "asked twice, the question is dismissed, and the rating request has its turn";
    Shot(*game, "rate-us.png");
    EXPECT_EQ(Saved(*game, "PromptSave", "Prompts", "NotificationsOptIn")["CurrentState"], 3);
    game->Must("tap RateUsPopupView._noRateButton");
    game->Must("wait 1");
    game->Must("tap RateUsPopupView._dontLeaveFeedbackButton");
    game->Must("wait 1");
    EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"}));
    EXPECT_EQ(game->Must("save")["save"]["RateUsSave"]["HideForever"], false)
        << "declining both leaves it open";
    EXPECT_EQ(AnalyticsEvents(folder.path, "rate_us_no").size(), 1u);
    EXPECT_EQ(AnalyticsEvents(folder.path, "feedback_no").size(), 1u);
    EXPECT_EQ(game->Must("state")["errors"], 0);
}

TEST_F(MetaFeatures, ChangingTheLanguageAsksThenRestartsInItAndTheChoiceSurvivesTheProcess) {
    {
        auto game = Start();
        PlayTheTutorial(*game);
        game->Must("tap OpenGameSettingsButton._button");
        game->Must("wait 1");
        game->Must("tap OpenLanguageSelectButton._button");
        game->Must("wait 1");
        Shot(*game, "languages.png");
        const auto found = game->Must("find LanguageButton.languageNameText");
        auto names = nlohmann::json::array();
        for (const auto& match : found["matches"])
            if (match["active"].get<bool>()) names.push_back(match);
        ASSERT_EQ(names.size(), 4u) << "English, Spanish, French and German; the fifth row hides";
        EXPECT_EQ(names[0]["text"], "English");
        EXPECT_EQ(names[1]["text"], "Español");
        EXPECT_EQ(names[3]["text"], "Deutsch");

        game->Must("tap LanguageButton[0].button");
        game->Must("wait 1");
        EXPECT_EQ(Popups(*game).back(), "LanguageSelect") << "the language in use asks nothing";

        game->Must("tap LanguageButton[3].button");
        game->Must("wait 1");
        EXPECT_EQ(Popups(*game).back(), "GenericConfirmationPopup");
        Shot(*game, "confirm-language.png");
        game->Must("tap GenericConfirmationPopupView._cancelButton");
        game->Must("wait 1");
        EXPECT_EQ(Popups(*game).back(), "LanguageSelect") << "no keeps the language";
        EXPECT_TRUE(game->Must("save")["save"]["GameSettingsSave"]["LanguageIdentifier"].is_null());

        game->Must("tap LanguageButton[3].button");
        game->Must("wait 1");
        game->Must("tap GenericConfirmationPopupView._confirmButton");
        game->Must("wait 5");
        auto state = game->Must("state");
        EXPECT_EQ(state["scene"], "Menu");
        EXPECT_EQ(game->Must("save")["save"]["GameSettingsSave"]["LanguageIdentifier"], "de");
        EXPECT_TRUE(Shows(*game, "Spielen")) << "the game restarted into German";
        EXPECT_EQ(state["errors"], 0);
        game->Must("quit");
    }
    auto game = Start();
    EXPECT_TRUE(Shows(*game, "Spielen")) << "the choice survives the process";
}

TEST(MetaFeaturesShipped, WithoutTheExtraFolderNoneOfThemAppears) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 3");
    EXPECT_EQ(game.Must("find TutorialCanvasView")["matches"].size(), 0u);
    game.Must("tap OpenGameSettingsButton._button");
    game.Must("wait 1");
    EXPECT_FALSE(game.Must("find OpenLanguageSelectButton")["matches"][0]["active"])
        << "no language to choose";
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

}  // namespace
