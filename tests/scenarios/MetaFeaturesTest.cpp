/*
 * Runs the game with the folder that installs its idle features and plays the start tutorial, the
 * prompt queue, the rating request, the language choice and the feature-unlock popup. Most
 * scenarios share a fixture that owns one data folder and starts sessions on it, so progress
 * passes from one session to the next through the save. Later starts are given a later epoch,
 * which is how cooldowns of minutes or days elapse without being waited for. Where a feature would
 * stand in the way of the one tested, its finished state is written through the game's
 * repositories instead of being played. The results are read from the screen, the save and the
 * service logs.
 */
#include "GameSession.h"

#include "engine/host/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/Prompts/PromptTypes.h"
#include "game/Tutorial/FeatureUnlockTutorial.h"
#include "game/Tutorial/TutorialTypes.h"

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

// Returns whole events, so that callers can look at their parameters as well as count them. A
// missing log gives an empty list.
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
    // A saved dictionary is a list of key and value pairs, searched in order. `save` must stay
    // non-const: its `[]` then adds a missing name as null, and looping over null does nothing, so
    // a record that is not there also ends in the null below.
    auto save = game.Must("save")["save"];
    for (const auto& pair : save[record][member]["pairs"])
        if (pair["key"] == key) return pair["value"];
    return nullptr;
}

// Listed from the bottom up, so `back()` is the popup on top.
nlohmann::json Popups(GameSession& game) { return game.Must("state")["popups"]; }

/// Whether a translated text of the screen reads `text`.
bool Shows(GameSession& game, const std::string& text) {
    // Compares whole texts, not parts of them; a match that carries no text counts as empty.
    const auto found = game.Must("find QuenbryLocalizeStringEvent");
    for (const auto& match : found["matches"])
        if (match.value("text", "") == text) return true;
    return false;
}

// GoogleTest builds a new fixture for each test, so every test begins with an empty save, while
// the sessions inside one test share its folder. Consent is stored in the constructor, ahead of
// any session.
struct MetaFeatures : ::testing::Test {
    DataFolder folder;
    MetaFeatures() { engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1); }

    /// A picture of the screen, kept where RAILHEAD_KEEP_SHOTS names a folder.
    void Shot(GameSession& game, const std::string& name) {
        // The picture goes to the data folder first, which is deleted with the fixture. The copy
        // is made when the variable is set, and the folder it names must exist.
        game.Must("shot " + (folder.path / name).string());
        if (const char* keep = std::getenv("RAILHEAD_KEEP_SHOTS"))
            std::filesystem::copy_file(folder.path / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // Returns a pointer so that a test can end the process by leaving a scope. End one session
    // before starting the next, as they work on the same folder. The three seconds let the menu
    // load and show what it has to show.
    std::unique_ptr<GameSession> Start(std::int64_t epoch = 1'800'000'000) {
        auto game = std::make_unique<GameSession>(
            folder.path, 1, epoch, std::vector<std::filesystem::path>{AllFeatures(), RAILHEAD_SOURCE_ASSETS});
        game->Must("wait 3");
        return game;
    }

    /// The welcome page: shows the whole text, then moves on.
    static void PassWelcome(GameSession& game) {
        game.Must("wait 2");  // the overlay comes once the menu has finished loading
        // A tap on the box shows the rest of the text; once it is whole the box takes no taps.
        if (game.Must("find DialogTutorialWidget._skipDialog")["matches"][0]["active"].get<bool>())
            game.Must("tap DialogTutorialWidget._skipDialog");
        game.Must("wait 1");
        // The Next button appears once the text is whole, which is why the box is dealt with
        // first. Moving on is what saves the welcome page as done.
        game.Must("tap DialogTutorialStep._next");
        game.Must("wait 3");
    }

    /// Plays one run from the menu's Play button and collects its coins on the way back.
    static void PlayARun(GameSession& game) {
        // Must start on Home with nothing over the Play button. The `ASSERT` checks leave this
        // helper and not the calling test, which carries on with its own next line.
        game.Must("tap MainMenuPopupView._playButton");
        game.Must("wait 3");
        ASSERT_EQ(game.Must("state")["scene"], "Game");
        const auto outcome = game.Must("autoplay")["outcome"];
        game.Must("wait 3");
        // The outcome decides which result popup is up; anything other than "won" is taken as a
        // loss.
        game.Must(outcome == "won" ? "tap WinPopup._gotToMenuButton" : "tap LosePopup._gotToMenuButton");
        game.Must("wait 4");
        ASSERT_EQ(game.Must("state")["scene"], "Menu");
    }

    /// The last page, back from the first run: it speaks over the Upgrades tab the menu opened.
    static void PassUpgradesPage(GameSession& game) {
        // Two steps of this type exist in the overlay, and index 1 is the later one; the name is
        // checked so that a change in their order is noticed here.
        const auto page = game.Must("find DialogTutorialStep[1]")["matches"][0];
        ASSERT_EQ(page["name"], "Upgrades");
        ASSERT_TRUE(page["active"]);
        EXPECT_EQ(game.Must("state")["popups"].back(), "PermanentUpgrades")
            << "the page tells what the open tab is for rather than point at it";
        game.Must("wait 6");  // the whole text types itself
        game.Must("tap DialogTutorialStep[1]._next");
        game.Must("wait 1");
    }

    /// The whole start tutorial, from a new save.
    void PlayTheTutorial(GameSession& game) {
        // The order is fixed: the run can start after the welcome page, and the last page appears
        // on the way back from it. The menu is left on the Upgrades tab, so a caller that needs
        // Home has to go there.
        PassWelcome(game);
        PlayARun(game);
        game.Must("wait 4");
        PassUpgradesPage(game);
        ASSERT_EQ(Saved(game, "TutorialSave", "TutorialCompleted", "StartTutorial"), true);
    }
};

// Three sessions on one save: the first stops in the middle of the tutorial, the second finishes
// it, and the third must not see it. The first ends without `quit`, so the step has to be in the
// save already.
TEST_F(MetaFeatures, TheStartTutorialResumesAtItsPageAfterTheProcessEndsAndNeverReturns) {
    {
        auto game = Start();
        EXPECT_EQ(game->Must("find TutorialCanvasView")["matches"].size(), 1u);
        PassWelcome(*game);
        // Steps count from 0, so 0 means that the welcome page is done and Play comes next.
        EXPECT_EQ(Saved(*game, "TutorialSave", "TutorialStep", "StartTutorial"), 0);
        Shot(*game, "tutorial-play.png");
    }  // the process ends on the Play page

    {
        auto game = Start();
        const auto play = game->Must("find ShowButtonWithArrowDialog[0]")["matches"][0];
        EXPECT_EQ(play["name"], "Play");
        EXPECT_TRUE(play["active"]) << "the new overlay starts after the saved page";
        // `Do` is used because this tap must fail: the welcome page's button may not be reachable
        // any more.
        EXPECT_FALSE(game->Do("tap DialogTutorialStep._next")["ok"]) << "the welcome is not shown again";
        PlayARun(*game);
        game->Must("wait 4");
        PassUpgradesPage(*game);
        EXPECT_EQ(Saved(*game, "TutorialSave", "TutorialCompleted", "StartTutorial"), true);
        EXPECT_FALSE(game->Do("find TutorialCanvasView")["matches"].size() > 0)
            << "the overlay goes when done";
        EXPECT_EQ(game->Must("state")["errors"], 0);
    }

    auto game = Start();
    // `find` succeeds with an empty list when nothing matches, so `Must` can be used to prove
    // absence.
    EXPECT_EQ(game->Must("find TutorialCanvasView")["matches"].size(), 0u)
        << "a finished tutorial never returns";
}

TEST_F(MetaFeatures, ATapOnTheTypingDialogShowsItsWholeTextAndTheNextButton) {
    // Built directly instead of with `Start`, whose three-second wait could run past the moment
    // when the text is still being typed.
    GameSession game(folder.path, 1, 1'800'000'000,
                     std::vector<std::filesystem::path>{AllFeatures(), RAILHEAD_SOURCE_ASSETS});
    // Before the overlay exists there is no match, and an empty object lets the polling below ask
    // for its text without throwing.
    auto welcome = [&game] {
        const auto matches = game.Must("find DialogBoxWidget._dialogText")["matches"];
        return matches.empty() ? nlohmann::json::object() : matches[0];
    };
    // Waits in steps of 0.1 s, at most 10 s, for the first letters. Half a second later fewer than
    // 40 of the 77 characters may be there.
    for (int frame = 0; frame < 100 && welcome().value("text", "").empty(); ++frame) game.Must("wait 0.1");
    game.Must("wait 0.5");
    const std::string typed = welcome()["text"];
    ASSERT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), 40u) << "half a second in, the text is still typing";
    EXPECT_FALSE(game.Must("find DialogTutorialStep._next")["matches"][0]["active"]);

    game.Must("tap DialogTutorialWidget._skipDialog");
    EXPECT_EQ(welcome()["text"],
              "Welcome to Railhead! Your train never stops, so we lay the track ahead of it.");
    EXPECT_TRUE(game.Must("find DialogTutorialStep._next")["matches"][0]["active"]);
    EXPECT_FALSE(game.Must("find DialogTutorialWidget._skipDialog")["matches"][0]["active"])
        << "the box stops taking taps once its text is whole";
    // The tap that completed the text must not have moved on as well; this second tap is the one
    // that saves step 0.
    game.Must("tap DialogTutorialStep._next");
    game.Must("wait 1");
    EXPECT_EQ(Saved(game, "TutorialSave", "TutorialStep", "StartTutorial"), 0);
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

// Four visits on one save, at 0, 400, 90'000 and 200'000 seconds after the first start. The
// reminders question has a cooldown of a day, 86'400 s, and the rating request waits 600 s, so
// each offset selects what may appear.
TEST_F(MetaFeatures, PromptsKeepTheirOrderLimitsAndCooldownsAcrossRestarts) {
    constexpr std::int64_t Epoch = 1'800'000'000;
    {
        auto game = Start(Epoch);
        EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"})) << "no prompt while the tutorial runs";
        PlayTheTutorial(*game);
        // The tutorial ends on the Upgrades tab, and the prompt is one for Home, so the test has
        // to go there first.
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
    // Read after the session has quit, when pending events are written. One entry shows that
    // nothing else was prompted during the visit.
    const auto shown = AnalyticsEvents(folder.path, "PromptDisplayed");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["parameters"],
              nlohmann::json::parse(R"({"PromptId":"NotificationsOptIn","GroupId":"Home"})"));
    EXPECT_EQ(AnalyticsEvents(folder.path, "local_notifications_accepted").size(), 1u);

    {
        // 400 s is short of both limits: less than the day for the question and less than the 600
        // s for the rating. The menu therefore stays empty although both prompts are still open.
        auto game = Start(Epoch + 400);
        EXPECT_EQ(Saved(*game, "PromptSave", "Prompts", "NotificationsOptIn")["DisplayCount"], 1);
        EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"}))
            << "minutes later the question is on its day's cooldown, and rating waits ten minutes from the "
               "first start";
        game->Must("quit");
    }

    {
        // 90'000 s is 25 hours, past the cooldown, and the rating request is due as well. The
        // question wins because it ranks first, and declining it does not let the other in on the
        // same visit.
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

    // 110'000 s after the second showing the cooldown is over again, but two showings have used
    // the question up, which leaves the place to the rating request.
    auto game = Start(Epoch + 200'000);
    EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu", "RateUs"}))
        << "asked twice, the question is dismissed, and the rating request has its turn";
    Shot(*game, "rate-us.png");
    EXPECT_EQ(Saved(*game, "PromptSave", "Prompts", "NotificationsOptIn")["CurrentState"], 3);
    // Refusing to rate leads to a second question, about feedback, so two refusals are needed to
    // get back to the menu.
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

/// The addresses the game asked the system to open, in order.
std::vector<std::string> OpenedAddresses(const std::filesystem::path& folder) {
    // The system log can hold other requests too, so lines that do not open an address are
    // skipped. Without a log the list is empty, which is what the path with no address expects.
    std::vector<std::string> opened;
    std::ifstream file(folder / "services" / "system.jsonl");
    for (std::string line; std::getline(file, line);) {
        auto request = nlohmann::json::parse(line);
        if (request.value("open", "") == "url") opened.push_back(request["url"]);
    }
    return opened;
}

/// The rate-us and feedback events recorded, in order.
std::vector<std::string> RatingEvents(const std::filesystem::path& folder) {
    // Selects by prefix, so an unexpected event of either family also lands in the list and breaks
    // the comparison.
    std::vector<std::string> names;
    std::ifstream file(folder / "services" / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        const std::string name = nlohmann::json::parse(line)["event"];
        if (name.starts_with("rate_us_") || name.starts_with("feedback_")) names.push_back(name);
    }
    return names;
}

TEST(MetaFeaturesRateUs, EachPathOpensWhatItSaysSetsTheFlagAndRecordsItsEvents) {
    constexpr std::int64_t Epoch = 1'800'000'000;
    // One way through the rating request: the buttons to tap in turn, and then the complete list
    // of addresses opened, the saved flag and the complete list of events it must leave behind.
    struct Case {
        std::string path;
        std::vector<std::string> taps;
        std::vector<std::string> opened;
        bool hideForever;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {"rate",
         {"RateUsPopupView._rateButton"},
         {"https://play.example.com/store/apps/details?id=com.quenbry.railhead"},
         true,
         {"rate_us_yes"}},
        {"not now, then feedback",
         {"RateUsPopupView._noRateButton", "RateUsPopupView._leaveFeedbackButton"},
         {"mailto:feedback@example.com?subject=Railhead%20feedback"},
         true,
         {"rate_us_no", "feedback_yes"}},
        {"not now, then no feedback",
         {"RateUsPopupView._noRateButton", "RateUsPopupView._dontLeaveFeedbackButton"},
         {},
         false,
         {"rate_us_no", "feedback_no"}},
    };
    // The names bind by position, so they must follow the order of the fields in `Case`. Each case
    // gets a folder of its own, as a saved flag or an old log line would spoil the next one.
    for (const auto& [path, taps, opened, hideForever, events] : cases) {
        SCOPED_TRACE(path);
        DataFolder folder;
        engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
        const std::vector<std::filesystem::path> assets{AllFeatures(), RAILHEAD_SOURCE_ASSETS};
        {
            // A player who finished the tutorial and has answered the reminders question for good.
            GameSession game(folder.path, 1, Epoch, assets);
            game.Must("wait 3");
            // Both entries are needed for the request to appear: a running tutorial holds prompts
            // back, and the reminders question ranks first and would take the single place on the
            // menu.
            game.Service<game::ITutorialRepository>("Entry").SetTutorialComplete(
                game::TutorialType::StartTutorial);
            game.Service<game::IPromptRepository>("Entry").Save(
                "NotificationsOptIn", {"NotificationsOptIn", game::PromptState::Dismissed, 2, false, Epoch});
            game.Must("quit");
        }
        // 700 s after the first start is past the 600 s the rating request waits for.
        GameSession game(folder.path, 1, Epoch + 700, assets);
        game.Must("wait 3");
        ASSERT_EQ(Popups(game), nlohmann::json::array({"MainMenu", "RateUs"}))
            << "ten minutes after the first start the request comes through the queue";
        for (const auto& tap : taps) {
            game.Must("tap " + tap);
            game.Must("wait 1");
        }
        EXPECT_EQ(Popups(game), nlohmann::json::array({"MainMenu"}));
        EXPECT_EQ(game.Must("save")["save"]["RateUsSave"]["HideForever"], hideForever);
        EXPECT_EQ(game.Must("state")["errors"], 0);
        game.Must("quit");
        // Compared after `quit`, when the logs are complete. The lists must match as a whole, so
        // an extra address or event fails as well as a missing one.
        EXPECT_EQ(OpenedAddresses(folder.path), opened);
        EXPECT_EQ(RatingEvents(folder.path), events);
        const auto shown = AnalyticsEvents(folder.path, "PromptDisplayed");
        // The log covers both sessions, so a single entry also shows that the preparing session
        // prompted nothing.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]["parameters"]["PromptId"], "RateUs");
    }
}

// Walks through three choices in turn: the language already in use, another one refused, and the
// same one confirmed. A second session then checks that the confirmed choice was saved.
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
        // Unused rows stay in the popup but are inactive, so they are filtered out before
        // counting.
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
        // The identifier stays null until a choice is confirmed; neither the tap on the current
        // language nor the refusal may write it.
        EXPECT_TRUE(game->Must("save")["save"]["GameSettingsSave"]["LanguageIdentifier"].is_null());

        game->Must("tap LanguageButton[3].button");
        game->Must("wait 1");
        game->Must("tap GenericConfirmationPopupView._confirmButton");
        // Long enough for the restart to reach the menu again. The same `GameSession` goes on, as
        // it is the game inside it that restarts.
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

TEST_F(MetaFeatures, TheRunsSettingsChangeTheLanguageAsTheMenusDo) {
    // The temporary session lives until the end of this statement, so it is gone before the next
    // line opens another on the same folder.
    Start()->Service<game::ITutorialRepository>("Entry").SetTutorialComplete(
        game::TutorialType::StartTutorial);
    auto game = Start();
    // With the tutorial done, the reminders question comes up over Home and covers the Play button
    // until it is answered.
    game->Must("tap LocalNotificationsOnStartPopupView._declineButton");  // the first prompt
    game->Must("wait 1");
    game->Must("tap MainMenuPopupView._playButton");
    game->Must("wait 3");
    ASSERT_EQ(game->Must("state")["scene"], "Game");
    game->Must("tap OpenPauseViewButton._button");
    game->Must("wait 1");
    game->Must("tap PausePopupView._settingsButton");
    game->Must("wait 1");
    game->Must("tap OpenLanguageSelectButton._button");
    game->Must("wait 1");
    // The popups lie on one another in the order they were opened, which shows that the run's own
    // settings lead to the same language list as the menu's.
    ASSERT_EQ(Popups(*game), nlohmann::json::array({"Pause", "GameSettings", "LanguageSelect"}));
    Shot(*game, "languages-in-run.png");
    // Rows count from 0: English, Spanish, French, German, so 2 is French.
    game->Must("tap LanguageButton[2].button");
    game->Must("wait 1");
    ASSERT_EQ(Popups(*game).back(), "GenericConfirmationPopup");
    game->Must("tap GenericConfirmationPopupView._confirmButton");
    game->Must("wait 5");
    const auto state = game->Must("state");
    EXPECT_EQ(state["scene"], "Menu") << "the restart leaves the run for the menu";
    EXPECT_EQ(game->Must("save")["save"]["GameSettingsSave"]["LanguageIdentifier"], "fr");
    EXPECT_TRUE(Shows(*game, "Jouer")) << "the game restarted into French";
    // The language was changed with the run paused, so the restart has to bring the time scale
    // back to 1.
    EXPECT_EQ(state["timeScale"], 1) << "the paused run does not leave the game paused";
    EXPECT_EQ(state["errors"], 0);
}

/// The home screen with nothing over it: the tutorial done and the notifications prompt answered.
std::unique_ptr<GameSession> StartOnAQuietHome(MetaFeatures& fixture) {
    {
        // The block matters: the first session must have saved and ended before the second one
        // opens the folder.
        auto first = fixture.Start();
        first->Service<game::ITutorialRepository>("Entry").SetTutorialComplete(
            game::TutorialType::StartTutorial);
        first->Service<game::IPromptRepository>("Entry").Save(
            "NotificationsOptIn",
            {"NotificationsOptIn", game::PromptState::Dismissed, 2, false, 1'800'000'000});
        first->Must("quit");
    }
    // 100 s after the first start, below the 600 s of the rating request. With the question
    // dismissed and the tutorial complete, nothing is left to cover Home.
    return fixture.Start(1'800'000'100);
}

// Resolved from the "Menu" scene, so it works while the menu is loaded and not during a run. The
// start tutorial stands for the unlocked feature, which is why its saved step is the one checked
// afterwards.
void ShowUnlock(GameSession& game) {
    game.Service<game::IFeatureUnlockTutorialService>("Menu").Show(game::TutorialType::StartTutorial);
}

// Follows the popup's animations by sampling at short intervals: the badge pops in, flies to the
// tab and lands, and then the popup closes. The waits are tied to those lengths.
TEST_F(MetaFeatures, AnUnlockPopupCountsAsDoneAtOnceAndSendsItsBadgeToTheUpgradesTab) {
    auto game = StartOnAQuietHome(*this);
    ASSERT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"}));
    ShowUnlock(*game);
    game->Must("wait 0.1");
    EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu", "UnlockFeature"})) << "Home is up: at once";
    EXPECT_EQ(Saved(*game, "TutorialSave", "TutorialStep", "StartTutorial"), 0)
        << "the popup counts as seen before the player does anything";
    auto nextShown = [&game] {
        return game->Must("find DialogTutorialUnlockStep._next")["matches"][0]["active"].get<bool>();
    };
    const auto pages = game->Application().World().FindAll<game::DialogTutorialUnlockStep>();
    ASSERT_EQ(pages.size(), 1u);
    // A reference to the live object, so its scale can be read again at every stage; it is not
    // used after the popup has closed.
    engine::GameObject& badge = *pages.front()->Owner().FindByPath("Content/Icon");
    EXPECT_FALSE(nextShown()) << "the badge is still popping in";
    // About 0.1 s in, the scale must lie strictly between 0 and 1, which shows that the animation
    // is running and has neither been skipped nor failed to start.
    EXPECT_GT(badge.Transform().LocalScale().x, 0.0f);
    EXPECT_LT(badge.Transform().LocalScale().x, 1.0f);
    game->Must("wait 2");
    EXPECT_TRUE(nextShown());
    EXPECT_FLOAT_EQ(badge.Transform().LocalScale().x, 1.0f) << "it has settled";
    Shot(*game, "unlock-feature.png");
    game->Must("tap DialogTutorialUnlockStep._next");
    game->Must("wait 0.6");
    // Sampled 0.6 s after the tap. The pop-in ends at a scale of exactly 1, so a value above 1.05
    // can come from the flight alone.
    EXPECT_GT(badge.Transform().LocalScale().x, 1.05f) << "the flight's pop, not the pop-in's end pose";
    game->Must("wait 0.2");
    EXPECT_TRUE(game->Must("find DialogTutorialUnlockStep._dropInEffect")["matches"][0]["active"])
        << "the badge has landed on the tab";
    EXPECT_EQ(Popups(*game).back(), "UnlockFeature") << "and the popup waits for the flight to end";
    // Brings the time since the tap to 1.8 s, after which the popup must have closed by itself.
    game->Must("wait 1");
    EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"}));
    EXPECT_EQ(game->Must("state")["errors"], 0);
}

// The request is made on another tab, so it has to be held back, merged with its repeat and
// carried out on the return to Home.
TEST_F(MetaFeatures, AnUnlockAskedForAwayFromHomeWaitsForHomeAndWithoutItsTargetClosesOnNext) {
    auto game = StartOnAQuietHome(*this);
    game->Must("tap UpgradesBottomHUDButton._buttonOpen");
    game->Must("wait 1");
    ASSERT_EQ(Popups(*game), nlohmann::json::array({"PermanentUpgrades"}));
    ShowUnlock(*game);
    ShowUnlock(*game);  // asked twice while away: still one popup
    game->Must("wait 1");
    EXPECT_EQ(Popups(*game), nlohmann::json::array({"PermanentUpgrades"})) << "not over another tab";
    // Null, not 0: a request that is still waiting has saved nothing. Marking the tutorial
    // complete beforehand did not write a step either.
    EXPECT_EQ(Saved(*game, "TutorialSave", "TutorialStep", "StartTutorial"), nullptr);

    game->Must("tap HomeBottomHUDButton._buttonOpen");
    game->Must("wait 1");
    EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu", "UnlockFeature"})) << "home is back: now";

    // Nothing on the screen to fly to: next closes the popup at once.
    const auto pages = game->Application().World().FindAll<game::DialogTutorialUnlockStep>(true);
    ASSERT_EQ(pages.size(), 1u);
    // Has to be set before Next is tapped, as that tap starts the search for the place to fly to.
    pages.front()->SetTutorialUIObjectId("NotOnTheScreen");
    game->Must("wait 2");
    game->Must("tap DialogTutorialUnlockStep._next");
    // There is no wait after the tap, unlike in the flight test, so the popup must be gone by the
    // time the command returns.
    EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"}));
    // Gives a leftover second request, if there were one, time to open its popup on Home.
    game->Must("wait 2");
    EXPECT_EQ(Popups(*game), nlohmann::json::array({"MainMenu"})) << "and the second request is gone too";
    EXPECT_EQ(game->Must("state")["errors"], 0);
}

// The counterpart to the tests above: the session is built without extra asset folders, so it runs
// as the shipped game does.
TEST(MetaFeaturesShipped, WithoutTheExtraFolderNoneOfThemAppears) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 3");
    EXPECT_EQ(game.Must("find TutorialCanvasView")["matches"].size(), 0u);
    game.Must("tap OpenGameSettingsButton._button");
    game.Must("wait 1");
    // The language button is part of the settings popup here too, so there is a match to read; it
    // is merely inactive.
    EXPECT_FALSE(game.Must("find OpenLanguageSelectButton")["matches"][0]["active"])
        << "no language to choose";
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

}  // namespace
