/*
 * Opens links without really opening them and reads back the JSON lines that were recorded, one
 * for each accepted request.
 */
#include "platform/SystemLinks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(LocalSystemLinks, RecordsWhatItOpensAndRefusesWhatIsNoPage) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("railhead-links-" + std::to_string(::getpid()));
    {
        platform::LocalSystemLinks links(folder, /*openForReal=*/false);
        EXPECT_TRUE(links.OpenUrl("https://discord.example.com/railhead"));
        EXPECT_FALSE(links.OpenUrl("file:///etc/passwd"));
        EXPECT_TRUE(links.OpenNotificationSettings());
    }
    std::ifstream file(folder / "services" / "system.jsonl");
    std::string first, second, third;
    std::getline(file, first);
    std::getline(file, second);
    // Three requests leave two lines: the refused file address must not be recorded.
    EXPECT_FALSE(std::getline(file, third));
    EXPECT_EQ(first, R"({"open":"url","url":"https://discord.example.com/railhead"})");
    EXPECT_EQ(second, R"({"open":"notificationSettings"})");
    std::filesystem::remove_all(folder);
}

}  // namespace
