/*
 * Drives one game session through two trips to the background and back, and after each step reads
 * the reminder list that the game leaves in its data folder. Nothing is cached between steps, so
 * each check sees the file as it is at that moment.
 */
#include "scenarios/GameSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using scenarios::DataFolder;
using scenarios::GameSession;

// A missing file counts as an empty list, so the emptiness checks hold whether the game clears the
// file or has not written it yet.
nlohmann::json Scheduled(const std::filesystem::path& folder) {
    std::ifstream file(folder / "notifications.json");
    if (!file) return nlohmann::json::array();
    return nlohmann::json::parse(file)["scheduled"];
}

TEST(Reminders, GoingToTheBackgroundSchedulesTheRemindersAndReturningCancelsThem) {
    DataFolder folder;
    GameSession game(folder.path);
    game.Must("wait 1");
    game.Must("tap AnalyticsConsentPopupView._acceptButton");
    game.Must("wait 2");
    EXPECT_TRUE(Scheduled(folder.path).empty());

    game.Must("background");
    auto scheduled = Scheduled(folder.path);
    ASSERT_EQ(scheduled.size(), 3u) << "no free-gems cooldown runs, so only the three offline reminders";
    std::vector<double> delays;
    for (const auto& notification : scheduled) {
        delays.push_back(notification["delaySeconds"]);
        EXPECT_FALSE(notification["title"].get<std::string>().empty());
        EXPECT_EQ(notification["title"].get<std::string>().find("NOTIFICATION_"), std::string::npos)
            << "titles are the localised texts";
    }
    // Vectors compare by position, so the order in the file matters too: 86400, 129600, then
    // 259200 seconds.
    EXPECT_EQ(delays, (std::vector<double>{24 * 3600.0, 36 * 3600.0, 72 * 3600.0}));

    game.Must("foreground");
    EXPECT_TRUE(Scheduled(folder.path).empty());
    game.Must("background");
    EXPECT_EQ(Scheduled(folder.path).size(), 3u) << "every trip to the background schedules the list anew";
    game.Must("foreground");
    EXPECT_TRUE(Scheduled(folder.path).empty());
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

}  // namespace
