/*
 * Plays the debug console as a user would, through taps, keys and drags, and checks the outcome in
 * the game's state, its save and the files on disk. DebugGame starts a session that is already
 * past the consent question. Its Press, SetNumber and Choose first bring up the right category
 * with Open, then reach the option through TapRow, which scrolls when needed. Several tests end
 * one session and start another on the same folder, which shows what really reached the disk. Game
 * time is moved on by "wait" commands, while work on other threads is polled in real time.
 */
#include "GameSession.h"

#include "core/DiExtensions/AppStateHandler.h"
#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/Popups/IPopupService.h"
#include "core/SaveGame/SaveGameIO.h"
#include "core/ToastNotification/IToastService.h"
#include "engine/base/Log.h"
#include "engine/di/Context.h"
#include "engine/host/Preferences.h"
#include "engine/scene/World.h"
#include "game/Cheats/CheatsInstaller.h"
#include "game/Cheats/DebugConsoleView.h"
#include "game/Online/CloudSaveUpdater.h"
#include "game/SaveGame/SaveGameInstaller.h"
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

namespace {

using scenarios::AllFeatures;
using scenarios::DataFolder;
using scenarios::GameSession;

/// Consent given before, so the game goes straight to the menu.
const std::filesystem::path& Consented(const std::filesystem::path& folder) {
    // This runs while the arguments of GameSession are being evaluated, so the preference is
    // stored before the game starts and reads it. The same folder is handed back so that the call
    // can stand in the initializer.
    engine::Preferences(folder).SetInt("AnalyticsConsent", 1);
    return folder;
}

/// The game with every idle feature, in the menu.
struct DebugGame {
    /// `front`: an asset folder ahead of the extra one, when not empty.
    explicit DebugGame(const std::filesystem::path& folder, const std::filesystem::path& front = {})
        : game(Consented(folder), 1, 1'800'000'000,
               front.empty()
                   ? std::vector<std::filesystem::path>{AllFeatures(), RAILHEAD_SOURCE_ASSETS}
                   : std::vector<std::filesystem::path>{front, AllFeatures(), RAILHEAD_SOURCE_ASSETS}) {
        game.Must("wait 2");
    }

    /// The row of an option in the open console, and its index among the rows.
    std::optional<std::pair<int, nlohmann::json>> Row(const std::string& name) {
        // The index counts all matching rows, because commands address a row as
        // "CheatOptionRow[3]" and not by its option's name. It holds only for the rows as they are
        // now, so callers ask again before each use.
        const auto matches = game.Must("find CheatOptionRow")["matches"];
        for (std::size_t at = 0; at < matches.size(); ++at)
            if (matches[at]["name"] == name) return std::pair{static_cast<int>(at), matches[at]};
        return std::nullopt;
    }
    std::string Category() { return game.Must("find DebugConsoleView._title")["matches"][0]["text"]; }
    void Open(const std::string& category) {
        // F1 is pressed only when the window is hidden, so calling Open with the console already
        // up leaves it up.
        if (!game.Must("find DebugConsoleView._window")["matches"][0]["active"].get<bool>())
            game.Must("key F1");
        game.Must("wait 0.05");
        // Only the next button is used, so an earlier category is reached by wrapping round: from
        // "4. Save" to "1. Player Wallet" takes two taps, by way of "5. Ads". Six steps are enough
        // for the five categories.
        for (int step = 0; step < 6 && Category() != category; ++step) {
            game.Must("tap DebugConsoleView._nextCategory");
            game.Must("wait 0.05");
        }
        ASSERT_EQ(Category(), category);
    }
    /// Taps a part of an option's row as a finger would, scrolling the list until it is in reach.
    void TapRow(const std::string& name, const std::string& part) {
        // Each pass tries the tap first and scrolls only when it was refused. A row that can
        // already be reached costs no drag, and a row that stays out of reach fails the test after
        // six passes instead of looping forever.
        for (int scroll = 0; scroll < 6; ++scroll) {
            const auto row = Row(name);
            ASSERT_TRUE(row) << name;
            // Do is used here because a refused tap is an expected answer: it means that the list
            // has to scroll.
            const auto tapped = game.Do("tap CheatOptionRow[" + std::to_string(row->first) + "]." + part);
            if (tapped["ok"].get<bool>()) return;
            const auto viewport = game.Must("find ScrollView")["matches"];
            ASSERT_FALSE(viewport.empty());
            // The rect is x, y, width, height. With [0, 100, 300, 400] the drag starts at x 150, y
            // 480, which is 20 inside the bottom edge, and ends at y 230, pulling later rows into
            // view.
            auto rect = viewport.back()["rect"];
            const double x = rect[0].get<double>() + rect[2].get<double>() / 2;
            const double bottom = rect[1].get<double>() + rect[3].get<double>() - 20;
            game.Must(fmt::format("drag {} {} {} {} 0.3", x, bottom, x, bottom - 250));
            game.Must("wait 0.5");
        }
        FAIL() << name << " is out of reach";
    }
    void Press(const std::string& category, const std::string& name) {
        Open(category);
        TapRow(name, "_button");
        game.Do("wait 0.05");  // the game may have quit
    }
    void SetNumber(const std::string& category, const std::string& name, const std::string& value) {
        Open(category);
        TapRow(name, "_field");
        // The field still holds its earlier number, such as the 100 it starts with, and that has
        // to go before the new one is typed. 24 presses clear up to 24 characters.
        for (int letter = 0; letter < 24; ++letter) game.Must("key Backspace");
        game.Must("type " + value);
        game.Must("key Return");
        game.Must("wait 0.05");
    }
    void Choose(const std::string& category, const std::string& name, const std::string& value) {
        Open(category);
        // The shown value is compared before each tap, so a choice that is already right stays as
        // it is. The row is looked up on every pass because TapRow may have scrolled the list in
        // between.
        for (int step = 0; step < 40; ++step) {
            const auto row = Row(name);
            ASSERT_TRUE(row);
            const auto shown = game.Must("find CheatOptionRow[" + std::to_string(row->first) + "]._value");
            if (shown["matches"][0]["text"] == value) return;
            TapRow(name, "_next");
            game.Must("wait 0.05");
        }
        FAIL() << name << " never shows " << value;
    }
    // Reads the balance from the save and not from the screen. A currency with no entry counts as
    // 0, so a zero result does not tell an emptied balance from one that was never there.
    double Balance(const std::string& currency) {
        const auto save = game.Must("save");
        for (const auto& pair : save["save"]["PlayerWallet"]["CurrencyAmounts"]["pairs"])
            if (pair["key"] == currency) return pair["value"];
        return 0;
    }
    std::size_t Errors() { return game.Must("state")["errors"]; }
    engine::Container& Project() {
        return engine::ProjectContext::Find(game.Application().World())->Container();
    }

    GameSession game;
};

/// HOME pointed at a folder of the test's own for as long as it lives.
struct ProfileFolder {
    DataFolder folder;
    std::optional<std::string> previous;
    ProfileFolder() {
        // The value is copied into a string at once, because the setenv below may invalidate the
        // pointer that getenv returned.
        if (const char* home = std::getenv("HOME")) previous = home;
        setenv("HOME", folder.path.c_str(), 1);
    }
    ~ProfileFolder() {
        // A HOME that was not set before is removed again, not left as an empty value. The
        // destructor's body runs before the members are destroyed, so HOME stops pointing at the
        // folder before the folder object goes.
        if (previous)
            setenv("HOME", previous->c_str(), 1);
        else
            unsetenv("HOME");
    }
};

TEST(DebugMenu, ComesOnlyWithTheExtraFolderAndOpensWithF1) {
    DataFolder plainFolder;
    {
        GameSession plain(plainFolder.path);
        plain.Must("wait 2");
        EXPECT_TRUE(plain.Must("find DebugConsoleView")["matches"].empty())
            << "the shipped game has no console";
    }
    DataFolder folder;
    DebugGame debug(folder.path);
    // With the extra assets the console is in the scene from the start, but its window is hidden
    // until the key is pressed.
    EXPECT_FALSE(debug.game.Must("find DebugConsoleView._window")["matches"][0]["active"]);
    debug.game.Must("key F1");
    debug.game.Must("wait 0.1");
    EXPECT_TRUE(debug.game.Must("find DebugConsoleView._window")["matches"][0]["active"]);
    std::vector<std::string> categories;
    // The title is read before each tap, so the first entry is the category the console opens on
    // and the fifth is read after four taps.
    for (int step = 0; step < 5; ++step) {
        categories.push_back(debug.Category());
        debug.game.Must("tap DebugConsoleView._nextCategory");
        debug.game.Must("wait 0.05");
    }
    EXPECT_EQ(categories,
              (std::vector<std::string>{"1. Player Wallet", "2. Debug", "3. Upgrades", "4. Save", "5. Ads"}));
    debug.game.Must("tap DebugConsoleView._closeButton");
    debug.game.Must("wait 0.1");
    EXPECT_FALSE(debug.game.Must("find DebugConsoleView._window")["matches"][0]["active"]);
    EXPECT_EQ(debug.Errors(), 0u);
}

TEST(DebugMenu, WalletOptionsChangeBalancesAndAFullWalletStillLoads) {
    DataFolder folder;
    {
        DebugGame debug(folder.path);
        const double gems = debug.Balance("Gems");
        debug.Press("1. Player Wallet", "Add Gems");
        EXPECT_EQ(debug.Balance("Gems"), gems + 100) << "the field starts at 100";
        struct Case {
            const char* typed;
            double change;
        };
        // The cases build on each other: from a balance g after the first press they lead to g -
        // 50, g - 50 again and g - 47.5. Halves are exact in binary, so the balances can be
        // compared with ==.
        for (auto [typed, change] : {Case{"-50", -50}, {"0", 0}, {"2.5", 2.5}}) {
            SCOPED_TRACE(typed);
            const double before = debug.Balance("Gems");
            debug.SetNumber("1. Player Wallet", "Gems", typed);
            debug.Press("1. Player Wallet", "Add Gems");
            EXPECT_EQ(debug.Balance("Gems"), before + change);
        }
        // Amount and currency are two separate options, and "Add Currency" uses both. Expecting
        // exactly 7 relies on a new game that holds no Stones yet.
        debug.SetNumber("1. Player Wallet", "Currency", "7");
        debug.Choose("1. Player Wallet", "Currency Type", "Stones");
        debug.Press("1. Player Wallet", "Add Currency");
        EXPECT_EQ(debug.Balance("Stones"), 7);

        debug.Press("1. Player Wallet", "Zero Wallet");
        EXPECT_EQ(debug.Balance("Coins"), 0);
        EXPECT_EQ(debug.Balance("Gems"), 0);
        // The repeated presses are there to carry the balance past the largest double. JSON has no
        // number for infinity, so a balance left infinite could not be saved and read back as a
        // number.
        for (int press = 0; press < 3; ++press) debug.Press("1. Player Wallet", "Infinite Wallet");
        debug.game.Must("background");  // writes the save
        debug.game.Must("wait 0.5");
        debug.game.Must("foreground");
        EXPECT_EQ(debug.Errors(), 0u);
    }
    // The first session has ended with its block, so this one can know the balance only from the
    // disk. The consent stored in the folder still counts, so a plain GameSession gets to the menu
    // too.
    GameSession again(folder.path, 1, 1'800'000'000,
                      std::vector<std::filesystem::path>{AllFeatures(), RAILHEAD_SOURCE_ASSETS});
    again.Must("wait 2");
    const auto save = again.Must("save")["save"];
    // If the save had no Coins entry this would stay 0 and the comparison with DBL_MAX would fail.
    double coins = 0;
    for (const auto& pair : save["PlayerWallet"]["CurrencyAmounts"]["pairs"])
        if (pair["key"] == "Coins") coins = pair["value"];
    EXPECT_EQ(coins, DBL_MAX) << "an overflowed balance is kept as the largest number";
    EXPECT_FALSE(std::filesystem::exists(folder.path / "compressedSave.gz.bad")) << "and the save loads";
    EXPECT_EQ(again.Must("state")["errors"], 0);
}

TEST(DebugMenu, TimeScaleFollowsTheKeysAndTheButtons) {
    DataFolder folder;
    DebugGame debug(folder.path);
    auto& clock = debug.game.Application().World().Clock();
    auto scale = [&] { return debug.game.Must("state")["timeScale"].get<double>(); };
    struct Case {
        double from;
        std::vector<const char*> keys;
        double to;
    };
    // T switches between 4 and 1, Y between 0.25 and 1. A key pressed at any other scale sets its
    // own value: T then Y goes 1, 4, 0.25 and not back to 1, and a stopped clock at 0 goes to 4 or
    // 0.25.
    for (const auto& [from, keys, to] : {Case{1, {"T"}, 4}, Case{1, {"T", "T"}, 1}, Case{1, {"T", "Y"}, 0.25},
                                         Case{0.25, {"Y"}, 1}, Case{0, {"Y"}, 0.25}, Case{0, {"T"}, 4}}) {
        // The scale is set directly on the clock, so no case depends on where the one before it
        // ended.
        clock.SetTimeScale(from);
        for (const char* key : keys) debug.game.Must(std::string("key ") + key);
        EXPECT_EQ(scale(), to) << "from " << from << " after " << keys.size() << " keys";
    }
    clock.SetTimeScale(1);
    debug.Press("2. Debug", "TimeScale_X4");
    EXPECT_EQ(scale(), 4);
    debug.Press("2. Debug", "TimeScale_Slowmo");
    EXPECT_EQ(scale(), 0.25);
    // The button works as a toggle like the key: the first press went from 4 to 0.25, and this one
    // goes back to 1.
    debug.Press("2. Debug", "TimeScale_Slowmo");
    EXPECT_EQ(scale(), 1);
}

TEST(DebugMenu, ResetGameForgetsTheDeviceAndNoLateWriteBringsTheSaveBack) {
    // HOME has to be redirected before the game starts and stay so until it has ended, because the
    // reset deletes a folder below it. Otherwise that would be the folder of whoever runs the
    // test.
    ProfileFolder profile;
    const auto cache = profile.folder.path / "Library" / "Application Support" / "com.quenbry.railhead";
    std::filesystem::create_directories(cache);
    std::ofstream(cache / "cache.db") << "cached";
    const auto neighbour = profile.folder.path / "Library" / "Application Support" / "another.app";
    std::filesystem::create_directories(neighbour);

    DataFolder folder;
    {
        DebugGame debug(folder.path);
        debug.Press("1. Player Wallet", "Add Coins");
        debug.game.Must("background");
        // The save's own thread writes it: wait for the file in real time.
        const auto file = folder.path / core::SaveGameConstants::CompressedSaveFileName;
        // At most 500 polls of 20 ms, so about ten seconds. The reset proves something only if
        // there is a file to delete, hence the assertion after the loop.
        for (int poll = 0; poll < 500 && !std::filesystem::exists(file); ++poll)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        debug.game.Must("foreground");
        ASSERT_TRUE(std::filesystem::exists(file));
        debug.Press("1. Player Wallet", "Add Coins");  // pending when the reset comes
        debug.Press("2. Debug", "ResetGame");
        // The game may already have quit, so this command is allowed to fail.
        debug.game.Do("wait 1");
        EXPECT_TRUE(debug.game.Application().Finished()) << "the game quits after the reset";
    }
    // Checked after the block, when the game has been destroyed: a write that was still pending at
    // the reset, or one made during shutdown, would have brought the file back by now.
    EXPECT_FALSE(std::filesystem::exists(folder.path / core::SaveGameConstants::CompressedSaveFileName));
    EXPECT_FALSE(std::filesystem::exists(folder.path / core::SaveGameConstants::SaveFileName));
    EXPECT_FALSE(engine::Preferences(folder.path).HasKey("AnalyticsConsent")) << "every preference goes";
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_TRUE(std::filesystem::exists(neighbour)) << "nothing beside the game's own folder";
}

TEST(DebugMenu, TheSaveTravelsThroughTheClipboardAndOtherTextIsRefused) {
    DataFolder folder;
    DebugGame debug(folder.path);
    // The wallet is emptied first so that the sums are known: 0, then 100 when the save is copied,
    // then 200 in the running game. The two balances differ, which shows later whose save is in
    // use.
    debug.Press("1. Player Wallet", "Zero Wallet");
    debug.Press("1. Player Wallet", "Add Coins");
    debug.Press("4. Save", "CopyToClipboard");
    debug.Press("1. Player Wallet", "Add Coins");
    EXPECT_EQ(debug.Balance("Coins"), 200);

    auto& clipboard = debug.Project().Resolve<platform::IClipboard>();
    // A copy of the text is kept, since the loop below overwrites the clipboard.
    const std::string copied = clipboard.GetText();
    // The texts fail at different depths: some are not JSON at all, while the last is valid JSON
    // whose wallet is a number instead of an object.
    for (const char* junk : {"", "not a save", "{\"PlayerWallet\": 5}"}) {
        SCOPED_TRACE(junk);
        clipboard.SetText(junk);
        // The error count only grows during the session, so each case compares with its own
        // starting value.
        const auto errors = debug.Errors();
        debug.Press("4. Save", "LoadFromClipboard");
        debug.game.Must("wait 1");
        EXPECT_EQ(debug.Errors(), errors + 1) << "one error line";
        EXPECT_EQ(debug.Balance("Coins"), 200) << "and nothing changed";
        EXPECT_EQ(debug.game.Must("state")["scene"], "Menu");
    }
    EXPECT_TRUE(engine::Preferences(folder.path).HasKey("AnalyticsConsent")) << "nothing was deleted";

    clipboard.SetText(copied);
    const auto errors = debug.Errors();
    debug.Press("4. Save", "LoadFromClipboard");
    debug.game.Must("wait 3");
    EXPECT_EQ(debug.game.Must("state")["scene"], "Menu") << "the game restarts into the menu";
    EXPECT_EQ(debug.Balance("Coins"), 100) << "on the copied save";
    EXPECT_EQ(debug.Errors(), errors);
}

TEST(DebugMenu, AClipboardSaveThatCannotBeWrittenLeavesTheGameOnItsOwnWhichStillReachesTheDisk) {
    DataFolder folder;
    {
        // The balances tell the saves apart: 100 is on the clipboard, 200 is in the game when the
        // load is refused, and one more press afterwards makes 300.
        DebugGame debug(folder.path);
        debug.Press("1. Player Wallet", "Zero Wallet");
        debug.Press("1. Player Wallet", "Add Coins");
        debug.Press("4. Save", "CopyToClipboard");
        debug.Press("1. Player Wallet", "Add Coins");
        auto& save = debug.game.Service<game::SaveGameService>("Entry");
        // Every change so far is on the disk, so the one write refused is the new save's.
        debug.game.Must("background");
        for (int poll = 0; poll < 500 && save.BatchCount() > 0; ++poll)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        debug.game.Must("foreground");
        ASSERT_EQ(save.BatchCount(), 0);
        std::atomic<int> refused = 0;
        // Steps other than Write are let through without being counted, because && stops before
        // fetch_add. The first write finds 0 and is refused, and later ones find 1 or more and go
        // through. The counter is atomic because writing happens on the save's own thread.
        save.IO().SetFault([&refused](engine::FileStep at) {
            return at == engine::FileStep::Write && refused.fetch_add(1) == 0;
        });
        const auto errors = debug.Errors();
        debug.Press("4. Save", "LoadFromClipboard");
        debug.game.Must("wait 1");
        EXPECT_GT(debug.Errors(), errors) << "the failure is reported";
        EXPECT_EQ(debug.game.Must("state")["scene"], "Menu") << "no restart";
        EXPECT_EQ(debug.Balance("Coins"), 200) << "the game goes on with its own save";
        debug.Press("1. Player Wallet", "Add Coins");  // and what it does next is kept
        debug.game.Must("background");
        const auto file = folder.path / core::SaveGameConstants::CompressedSaveFileName;
        for (int poll = 0; poll < 500 && !std::filesystem::exists(file); ++poll)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        debug.game.Must("foreground");
    }
    // The new session starts from the disk alone. 300 means that the write after the failure
    // arrived, while 100 would mean that the clipboard's save had won.
    DebugGame again(folder.path);
    EXPECT_EQ(again.Balance("Coins"), 300) << "the save on the disk is the one the game went on with";
}

TEST(DebugMenu, ReplacesTheSaveWithTheListedFile) {
    DataFolder folder;
    DebugGame debug(folder.path);
    // Cloud saving has uploaded the live save first, with more changes than the listed file has:
    // the replacement must still be the save the game starts on, not the cloud copy.
    auto& cloud = debug.game.Service<game::CloudSaveUpdater>("Entry");
    // Each step lets both clocks move: 10 ms of real time for work on other threads, and 0.05
    // seconds of game time for the frames that take up its results.
    for (int step = 0; step < 200 && !(cloud.IsListening() && cloud.IsSettled()); ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        debug.game.Must("wait 0.05");
    }
    ASSERT_TRUE(cloud.IsListening() && cloud.IsSettled());
    const auto errors = debug.Errors();
    debug.Choose("4. Save", "Select Save File", "TutorialStart");
    debug.Press("4. Save", "Replace Save File");
    debug.game.Must("wait 3");
    EXPECT_EQ(debug.game.Must("state")["scene"], "Menu");
    EXPECT_EQ(debug.Balance("Coins"), 1500) << "the listed save file's balance";
    EXPECT_EQ(debug.Errors(), errors);
}

TEST(DebugMenu, ReplaceSaveFileRefusesNamesOutsideItsFolderAndTextsThatAreNotSaves) {
    struct Case {
        const char* list;
        const char* error;
    };
    // The first three are refused for the name alone: a path that climbs out of the folder, an
    // absolute path, and a list whose first line is blank though a good name follows. The last two
    // are proper file names and fail later, on the content and on the missing file.
    for (auto [list, error] : {Case{"../scenes/Menu.yaml", "is not a file name"},
                               {"/etc/hostname", "is not a file name"},
                               {"\nTutorialStart.json", "is not a file name"},
                               {"junk.txt", "it is not a save"},
                               {"missing.json", "does not exist"}}) {
        SCOPED_TRACE(list);
        DataFolder assets;
        std::filesystem::create_directories(assets.path / "SaveFiles");
        // The temporary stream is closed at the end of the statement, so the list is complete on
        // disk before the game starts.
        std::ofstream(assets.path / "SaveFiles" / "list.txt") << list;
        std::ofstream(assets.path / "SaveFiles" / "junk.txt") << "no save here";
        DataFolder folder;
        // The test's asset folder goes in front of the others, so its list is the one the console
        // offers.
        DebugGame debug(folder.path, assets.path);
        debug.Press("1. Player Wallet", "Add Coins");

        std::string logged;
        auto previous = engine::log::SetListener([&](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error) logged += std::string(line) + "\n";
        });
        debug.Press("4. Save", "Replace Save File");
        debug.game.Must("wait 1");
        // The earlier listener is put back before the checks, because the one set above writes
        // into a local string that ends with this pass of the loop.
        engine::log::SetListener(previous);

        EXPECT_NE(logged.find(error), std::string::npos) << logged;
        EXPECT_EQ(debug.game.Must("state")["scene"], "Menu") << "no restart";
        EXPECT_EQ(debug.Balance("Coins"), 100) << "the save is the same";
    }
}

TEST(DebugMenu, PopupsUpgradesAdsAndLogsOnDemand) {
    DataFolder folder;
    DebugGame debug(folder.path);
    auto popups = [&] { return debug.game.Must("state")["popups"]; };

    // DiscordPrompt, the first choice, is registered nowhere in this game.
    const auto before = popups();
    const auto errors = debug.Errors();
    // A popup that cannot be shown must cost exactly one error line and leave the open popups as
    // they were.
    debug.Press("2. Debug", "Show Popup");
    EXPECT_EQ(debug.Errors(), errors + 1);
    EXPECT_EQ(popups(), before);
    debug.Choose("2. Debug", "Popup name", "GameSettings");
    debug.Press("2. Debug", "Show Popup");
    EXPECT_EQ(popups().back(), "GameSettings");

    const double coins = debug.Balance("Coins"), gems = debug.Balance("Gems");
    debug.Press("3. Upgrades", "Max Temporary");
    EXPECT_EQ(debug.Balance("Coins"), coins) << "a shortcut, not a purchase: nothing is owed";
    EXPECT_EQ(debug.Balance("Gems"), gems);
    const auto save = debug.game.Must("save");
    // Without this check an empty list of upgrades would pass, as the loop below would have
    // nothing to test.
    ASSERT_FALSE(save["save"]["UpgradesSave"]["Upgrades"]["pairs"].empty());
    for (const auto& pair : save["save"]["UpgradesSave"]["Upgrades"]["pairs"]) {
        SCOPED_TRACE(pair["key"].get<std::string>());
        EXPECT_GT(pair["value"]["TemporaryLevel"].get<int>(), 0);
    }

    debug.Press("5. Ads", "ShowMediationDebugger");
    EXPECT_EQ(debug.game.Must("find LocalAdView")["matches"].size(), 1u);
    debug.game.Must("tap LocalAdView._closeButton");
    debug.game.Must("wait 0.1");
    EXPECT_TRUE(debug.game.Must("find LocalAdView")["matches"].empty());

    debug.Press("2. Debug", "ToggleLogs");
    testing::internal::CaptureStderr();
    engine::log::Info("a line while the logs are off");
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("while the logs are off"), std::string::npos);
    // The second press turns logging on again for whatever runs later. Catching a line now also
    // proves that the capture works, so the silence before it was real.
    debug.Press("2. Debug", "ToggleLogs");
    testing::internal::CaptureStderr();
    engine::log::Info("a line while the logs are on");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("while the logs are on"), std::string::npos);
}

TEST(DebugMenu, HelpersShareOneOverlayAndSayWhenACheatWasNotApplied) {
    DataFolder folder;
    DebugGame debug(folder.path);
    auto& world = debug.game.Application().World();
    auto& containers = debug.Project().Resolve<core::DynamicDiContainerResolver>().GetContainer();
    // Two services are built by hand on the same world, to see whether the second finds the
    // overlay of the first or adds another.
    game::MenuCheatsService first(world, containers.Resolve<core::IAppStateHandler>(),
                                  containers.Resolve<core::IToastService>());
    game::MenuCheatsService second(world, containers.Resolve<core::IAppStateHandler>(),
                                   containers.Resolve<core::IToastService>());
    first.Initialize();
    second.Initialize();
    first.Helper()->AddGizmosMessage("one");
    second.Helper()->AddGizmosMessage("two");
    const auto overlays = world.FindAll<game::DebugTextOverlay>(true);
    ASSERT_EQ(overlays.size(), 1u) << "one overlay for every helper";
    // Each message is added with a line break in front, so "one" and "two" give a text that begins
    // with an empty line.
    EXPECT_EQ(overlays.front()->Message(), "\none\ntwo");

    first.Helper()->ShowMessage("No coins", 2);
    debug.game.Must("wait 0.1");
    EXPECT_EQ(debug.game.Must("find ToastView._message")["matches"][0]["text"],
              "No coins - Cheat not applied");
}

TEST(DebugMenu, ShowPopupTriesEveryNameWithoutParametersAndNeverBreaks) {
    DataFolder folder;
    DebugGame debug(folder.path);
    auto& world = debug.game.Application().World();
    auto& console = world.FindAll<game::DebugConsoleView>(true).at(0)->Console();
    auto& popups = debug.Project().Resolve<core::IPopupService>();
    // The option is set and run on the console itself, not by taps, which keeps a pass over every
    // popup name short.
    const game::CheatOption* names = console.Find("Popup name");
    ASSERT_TRUE(names);
    for (std::size_t at = 0; at < names->choices.size(); ++at) {
        SCOPED_TRACE(names->choices[at]);
        names->setChoice(static_cast<int>(at));
        const auto errors = debug.Errors();
        const auto open = popups.GetActivePopups().size();
        ASSERT_TRUE(console.Run("Show Popup"));
        debug.game.Must("wait 0.1");
        const bool shown = popups.GetActivePopups().size() == open + 1;
        EXPECT_TRUE(shown || debug.Errors() > errors) << "shown, or an error line says why not";
        // Everything is closed and given half a second to go before the next name, as each pass
        // expects exactly one popup more than it started with.
        popups.HideAll();
        debug.game.Must("wait 0.5");
    }
    EXPECT_EQ(debug.game.Must("state")["scene"], "Menu");
}

}  // namespace
