/*
 * Checks that Preferences keeps values on disk through restarts, damaged files, killed writers and
 * refused writes. Most tests change a value through one instance and read it through a second one
 * on the same folder, so that the answer comes from the file and not from memory. Changes have to
 * reach the disk when they are made, since several tests read them back while the first instance
 * is still alive.
 */
#include "engine/base/Log.h"
#include "engine/host/Preferences.h"
#include "engine/host/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using engine::Preferences;

TEST(Preferences, KeepsEachKindAcrossARestart) {
    TempFolder folder;
    {
        Preferences preferences(folder.Path());
        preferences.SetInt("AnalyticsConsent", 1);
        preferences.SetFloat("Volume", 0.25f);
        // A float without a fraction could be stored like an integer; it still has to read back as
        // a float.
        preferences.SetFloat("Whole", 3.0f);
        preferences.SetString("LastReadHash", "ab12");
        preferences.SetString("Gone", "soon");
        // Deleted after being set in the same run, so the file must lose the key too.
        preferences.DeleteKey("Gone");
    }
    Preferences reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("AnalyticsConsent"), 1);
    EXPECT_FLOAT_EQ(reopened.GetFloat("Volume"), 0.25f);
    EXPECT_FLOAT_EQ(reopened.GetFloat("Whole"), 3.0f);
    EXPECT_EQ(reopened.GetString("LastReadHash"), "ab12");
    EXPECT_FALSE(reopened.HasKey("Gone"));
    // Another kind than the one stored reads as missing.
    EXPECT_EQ(reopened.GetInt("Volume", -1), -1);
    EXPECT_EQ(reopened.GetString("AnalyticsConsent", "none"), "none");
    EXPECT_FLOAT_EQ(reopened.GetFloat("Whole", 0.0f), 3.0f);

    reopened.DeleteAll();
    // Read by a new instance while reopened still exists, so the deletion cannot wait for a
    // destructor.
    EXPECT_FALSE(Preferences(folder.Path()).HasKey("AnalyticsConsent"));
}

TEST(Preferences, AnUnreadableOrDamagedFileCountsAsEmptyAndIsReplacedOnTheNextChange) {
    using namespace std::string_literals;
    // Empty, cut short, an array, binary, a bare string, and an object whose value is of no
    // supported kind. The s suffix keeps the zero bytes, at which a plain C string would end.
    for (const std::string& contents :
         {""s, "{\"AnalyticsConsent\": 1"s, "[1, 2]"s, "\x89PNG\r\n\x1a\n\0\0garbage"s, "\"text\""s,
          "{\"AnalyticsConsent\": {\"nested\": true}}"s}) {
        SCOPED_TRACE(contents);
        TempFolder folder;
        std::ofstream(folder / std::string(Preferences::FileName), std::ios::binary) << contents;
        Preferences preferences(folder.Path());
        EXPECT_FALSE(preferences.HasKey("AnalyticsConsent"));
        preferences.SetInt("AnalyticsConsent", 1);
        // Shows that the unreadable file was really replaced and not just ignored in memory.
        EXPECT_EQ(Preferences(folder.Path()).GetInt("AnalyticsConsent"), 1);
    }
    TempFolder folder;
    std::filesystem::create_directories(folder / std::string(Preferences::FileName));  // a folder, not a file
    EXPECT_FALSE(Preferences(folder.Path()).HasKey("AnalyticsConsent"));
}

TEST(Preferences, AWriteCutOffAtAnyMomentLeavesTheOldValueOrTheNew) {
    TempFolder folder;
    // Written first so that even a child killed before its first write leaves 64 characters to
    // find.
    Preferences(folder.Path()).SetString("LastReadHash", std::string(64, '0'));
    // A child writes as fast as it can and is killed in the middle; whatever moment that was, the
    // file reads whole.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot run on into the rest of the test; only
        // the kill ends it.
        if (child == 0) {
            Preferences preferences(folder.Path());
            for (int i = 0;; ++i) {
                // 64 equal letters, a new one each time: i = 27 gives 'b'. A cut value would have
                // another length, and a mixture of two writes would hold two letters.
                preferences.SetString("LastReadHash", std::string(64, static_cast<char>('a' + i % 26)));
                preferences.SetInt("Counter", i);
            }
        }
        // 20, 27, 34, 41 and 48 ms, so the kill falls at a different point in each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + round * 7));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        // Opened only after waitpid has returned, when the child can no longer write.
        Preferences after(folder.Path());
        const auto hash = after.GetString("LastReadHash");
        ASSERT_EQ(hash.size(), 64u);
        EXPECT_EQ(hash, std::string(64, hash.front()));
    }
    // A temporary file left behind by the cut does not get in the way of the next write.
    Preferences preferences(folder.Path());
    preferences.SetString("LastReadHash", "done");
    EXPECT_EQ(Preferences(folder.Path()).GetString("LastReadHash"), "done");
}

TEST(Preferences, ARefusedWriteIsLoggedAndTheValueStaysForThisRun) {
    TempFolder folder;
    // This folder is never created, so the file has nowhere to go.
    Preferences preferences(folder / "vanished");
    // The count is shared by the whole process, so only its growth is compared.
    const auto errors = engine::log::ErrorCount();
    preferences.SetInt("AnalyticsConsent", 1);
    // One refused change gives exactly one error.
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
    EXPECT_EQ(preferences.GetInt("AnalyticsConsent"), 1);
}

}  // namespace
