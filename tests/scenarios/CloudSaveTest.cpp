#include "GameSession.h"

#include "../game/SaveGame/SaveTestSupport.h"

#include "engine/scene/World.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"
#include "platform/Backend/LocalBackendSuite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using scenarios::DataFolder;
using scenarios::GameSession;

constexpr const char* Account = "player-one";

/// One phone of the player: its own data folder, the shared backend file, the full game.
std::unique_ptr<GameSession> Start(const std::filesystem::path& folder, const std::filesystem::path& backend,
                                   std::int64_t epoch) {
    return std::make_unique<GameSession>(
        folder, 1, epoch,
        std::vector<std::filesystem::path>{scenarios::AllFeatures(), RAILHEAD_SOURCE_ASSETS}, 1.0 / 60.0,
        /*hearTheMix=*/false, [&](engine::Options& options) {
            options.backendFile = backend;
            options.account = Account;
        });
}

/// Runs the game until `done` holds, half a second at a time. It gives up after `seconds` of game
/// time, but not before `realSeconds` of the machine's own: the database work runs on workers in
/// real time, and a busy machine must not read as a fault.
template <typename F>
bool WaitFor(GameSession& game, F done, double seconds = 60, double realSeconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (double waited = 0; waited < seconds || std::chrono::steady_clock::now() < deadline; waited += 0.5) {
        if (done()) return true;
        game.Must("wait 0.5");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

bool Active(GameSession& game, const std::string& target) {
    const auto found = game.Do("find " + target);
    return found.value("ok", false) && !found["matches"].empty() && found["matches"][0]["active"] == true;
}

double Coins(const nlohmann::json& save) {
    for (const auto& pair : save["PlayerWallet"]["CurrencyAmounts"]["pairs"])
        if (pair["key"] == "Coins") return pair["value"].get<double>();
    return 0;
}

/// A first start: consent, and the start tutorial's welcome, up to the page that waits for Play.
void FirstStart(GameSession& game) {
    game.Must("wait 1");
    game.Must("tap AnalyticsConsentPopupView._acceptButton");
    game.Must("wait 8");  // the welcome writes itself out
    if (Active(game, "DialogTutorialStep._next")) game.Must("tap DialogTutorialStep._next");
    game.Must("wait 8");
    ASSERT_EQ(game.Must("state")["scene"], "Menu");
}

/// A run played to its end, and its coins collected.
void PlayARun(GameSession& game) {
    game.Must("tap MainMenuPopupView._playButton");
    game.Must("wait 3");
    const auto outcome = game.Must("autoplay");
    const std::string popup = outcome["outcome"] == "won" ? "WinPopup" : "LosePopup";
    game.Must("wait 1");
    game.Must("tap " + popup + "._gotToMenuButton");
    game.Must("wait 3");
    ASSERT_EQ(game.Must("state")["scene"], "Menu");
}

/// Taps the control of that name, as `buttons` lists it; false when no tap would reach one.
bool TapNamed(GameSession& game, const std::string& name) {
    const auto buttons = game.Must("buttons")["buttons"];
    for (const auto& button : buttons) {
        if (button["name"] != name) continue;
        const auto& rect = button["rect"];
        const double x = rect[0].get<double>() + rect[2].get<double>() / 2;
        const double y = rect[1].get<double>() + rect[3].get<double>() / 2;
        return game.Do("tap " + std::to_string(x) + " " + std::to_string(y)).value("ok", false);
    }
    return false;
}

/// Back to the menu's Home tab as a player gets there. Back from the first run, the start
/// tutorial's last page covers the Upgrades tab the menu opened: the player reads it and taps
/// Next (or taps the tab a page points at). On Home the menu may then ask a question, which the
/// player answers.
void BackToHome(GameSession& game) {
    game.Must("wait 2");
    for (int tries = 0; tries < 6 && !game.Must("find TutorialCanvasView")["matches"].empty(); ++tries) {
        if (!game.Do("tap UpgradesBottomHUDButton._buttonOpen").value("ok", false)) TapNamed(game, "Next");
        game.Must("wait 1");
    }
    ASSERT_TRUE(game.Must("find TutorialCanvasView")["matches"].empty()) << "the start tutorial is over";
    game.Must("tap HomeBottomHUDButton._buttonOpen");
    game.Must("wait 2");
    const auto popups = game.Must("state")["popups"];
    for (const auto& popup : popups) {
        if (popup != "LocalNotificationsOnStart") continue;
        game.Must("tap LocalNotificationsOnStartPopupView._acceptButton");
        game.Must("wait 1");
    }
    ASSERT_EQ(game.Must("state")["popups"], nlohmann::json::array({"MainMenu"}));
}

/// Signs in through the settings, as the player does; the sign-in goes on after this returns.
void SignIn(GameSession& game) {
    BackToHome(game);
    game.Must("tap OpenGameSettingsButton._button");
    game.Must("wait 0.5");
    ASSERT_TRUE(Active(game, "GooglePlayGamesSignInView._signInButton"));
    game.Must("tap GooglePlayGamesSignInView._signInButton");
}

/// A read of the backend as `device` makes it, run to its end.
template <typename Read>
auto ReadBackend(const std::filesystem::path& device, const std::filesystem::path& backend, Read read) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    platform::LocalBackendSuite suite(backend, device, "", time);
    engine::Lifetime owner;
    auto task = read(suite.Database()).Start(owner, "test");
    for (int i = 0; i < 10'000 && !task.IsDone(); ++i) {
        world.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task.Result();
}

/// The backups that the backend holds for a user.
std::vector<platform::DatabaseChild> Backups(const std::filesystem::path& device,
                                             const std::filesystem::path& backend, const std::string& uid) {
    return ReadBackend(device, backend, [&](platform::IBackendDatabase& database) {
        return database.GetOrderedByKey(platform::ChildPath({"users", uid, "backup"}));
    });
}

/// The save that the backend holds for a user; null when it holds none.
nlohmann::json CloudCopy(const std::filesystem::path& device, const std::filesystem::path& backend,
                         const std::string& uid) {
    const auto text = ReadBackend(device, backend, [&](platform::IBackendDatabase& database) {
        return database.Get(platform::ChildPath({"users", uid, "save"}));
    });
    return text ? nlohmann::json::parse(nlohmann::json::parse(*text).get<std::string>()) : nlohmann::json();
}

TEST(TwoDevices, TheSecondOfAPlayerTakesTheFirstsProgressAndKeepsItsOwnSaveAsABackup) {
    DataFolder world, first, second;
    const auto backend = world.path / "backend.sqlite";

    // The second phone was started once, alone, long ago.
    std::int64_t secondSince = 0;
    {
        auto game = Start(second.path, backend, 1'800'000'000);
        FirstStart(*game);
        game->Must("tap MainMenuPopupView._playButton");  // the tutorial's end; the run is left at once
        game->Must("wait 2");
        secondSince =
            game->Must("save")["save"]["SessionTrackerSave"]["FirstSessionTimestamp"].get<std::int64_t>();
    }

    // The first plays a run, collects its coins and links its account.
    nlohmann::json played;
    {
        auto game = Start(first.path, backend, 1'800'100'000);
        FirstStart(*game);
        PlayARun(*game);
        SignIn(*game);
        ASSERT_TRUE(
            WaitFor(*game, [&] { return Active(*game, "GooglePlayGamesSignInView._signOutButton"); }));
        played = game->Must("save")["save"];
        ASSERT_GT(Coins(played), 0);
        // The player keeps the game open until the run's coins are in the cloud.
        const std::string uid = played["AuthenticationUserID"];
        ASSERT_TRUE(WaitFor(*game, [&] {
            const auto copy = CloudCopy(first.path, backend, uid);
            return !copy.is_null() && Coins(copy) == Coins(played);
        })) << "the first's progress goes up";
    }
    const std::string owner = played["AuthenticationUserID"];

    // The second signs in with the same account: it becomes that player and restarts once.
    savetest::LogCapture log;
    {
        auto game = Start(second.path, backend, 1'800'200'000);
        game->Must("wait 3");
        ASSERT_EQ(game->Must("state")["scene"], "Menu");
        SignIn(*game);
        ASSERT_TRUE(WaitFor(*game, [&] {
            // While the arriving save replaces this device's own, there is a moment with none.
            const auto answer = game->Do("save");
            if (!answer.value("ok", false)) return false;
            const auto& save = answer["save"];
            return save["SessionTrackerSave"]["FirstSessionTimestamp"] ==
                   played["SessionTrackerSave"]["FirstSessionTimestamp"];
        })) << "the first's save arrives";
        game->Must("wait 3");
        EXPECT_EQ(game->Must("state")["scene"], "Menu");
        const auto save = game->Must("save")["save"];
        EXPECT_EQ(Coins(save), Coins(played));
        EXPECT_EQ(save["CampaignModeProgressionSave"], played["CampaignModeProgressionSave"]);
        EXPECT_EQ(save["AuthenticationUserID"], owner);
    }
    EXPECT_EQ(log.Count("[CloudSave] Restart Game"), 1);
    const std::size_t restarts = log.Count("[CloudSave] Restart Game");

    // The next start of the second phone finds the same; it restarts no more.
    {
        auto game = Start(second.path, backend, 1'800'300'000);
        game->Must("wait 4");
        const auto save = game->Must("save")["save"];
        EXPECT_EQ(Coins(save), Coins(played));
        EXPECT_EQ(save["SessionTrackerSave"]["FirstSessionTimestamp"],
                  played["SessionTrackerSave"]["FirstSessionTimestamp"]);
    }
    EXPECT_EQ(log.Count("[CloudSave] Restart Game"), restarts);
    for (const auto& line : log.Lines(engine::log::Level::Error))
        EXPECT_EQ(line.find("Cloud"), std::string::npos) << line;

    const auto backups = Backups(first.path, backend, owner);
    EXPECT_LE(backups.size(), 3u);
    bool ownFound = false;
    for (const auto& backup : backups) {
        const auto kept =
            nlohmann::json::parse(nlohmann::json::parse(backup.Json)["save"].get<std::string>());
        if (kept["SessionTrackerSave"]["FirstSessionTimestamp"] == secondSince) ownFound = true;
    }
    EXPECT_TRUE(ownFound) << "the second phone's own earlier save is among the backups";
}

TEST(OnlineFeatures, TheShippedGameNeitherInstallsNorStartsThem) {
    DataFolder folder;
    GameSession game(folder.path);
    game.Must("wait 1");
    game.Must("tap AnalyticsConsentPopupView._acceptButton");
    game.Must("wait 3");
    game.Must("tap OpenGameSettingsButton._button");
    game.Must("wait 1");
    EXPECT_EQ(game.Must("state")["popups"], nlohmann::json::array({"MainMenu", "GameSettings"}));
    for (const char* view : {"GooglePlayGamesSignInView", "CloudSaveStatusView", "FirebaseIdView"})
        EXPECT_TRUE(game.Must(std::string("find ") + view)["matches"].empty()) << view;
    EXPECT_FALSE(std::filesystem::exists(folder.path / "backend")) << "no backend was opened or signed in to";
    EXPECT_FALSE(game.Must("save")["save"]["AuthenticationUserID"].is_string());
}

}  // namespace
