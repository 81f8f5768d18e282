/*
 * Runs the local data reset on temporary folders that stand in for the game's data folder and the
 * user's profile, then looks at which files survive. No backend is passed in, so the reset task
 * finishes within the call that starts it. Besides the normal reset, the tests cover identifiers
 * that would lead the folder deletion astray and a cache folder that is a symbolic link.
 */
#include "game/Cheats/ClearLocalData.h"

#include "core/SaveGame/SaveGameIO.h"
#include "engine/base/Lifetime.h"
#include "engine/host/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// The random suffix keeps apart the two or three folders that one test holds at the same time;
// each is removed with its contents when the test ends.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("railhead-reset-" + std::to_string(std::random_device{}()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before any reset looks for it.
    std::ofstream(file) << "x";
}

// The owner dies when this function returns, so the task has to be done by then. A failed ASSERT
// leaves only this helper, and the calling test goes on to its own checks.
void RunReset(game::ClearLocalData& reset) {
    engine::Lifetime owner;
    auto task = reset.DeleteAll().Start(owner, "reset");
    ASSERT_TRUE(task.IsDone()) << "without a backend nothing waits";
}

TEST(ClearLocalData, ForgetsPreferencesSavesAndTheBackendCache) {
    TempFolder data, profile;
    engine::Preferences preferences(data.path);
    preferences.SetInt("AnalyticsConsent", 1);
    Touch(data.path / core::SaveGameConstants::CompressedSaveFileName);
    Touch(data.path / core::SaveGameConstants::SaveFileName);
    Touch(data.path / "services" / "analytics.jsonl");
    const fs::path cache = profile.path / "Library" / "Application Support" / "com.quenbry.railhead";
    Touch(cache / "nested" / "cache.db");

    game::ClearLocalData reset({data.path, profile.path, "com.quenbry.railhead"}, preferences, nullptr,
                               nullptr);
    RunReset(reset);

    EXPECT_FALSE(preferences.HasKey("AnalyticsConsent"));
    // A second Preferences object reads the folder afresh, so a value cleared only in memory would
    // still be found here.
    EXPECT_FALSE(engine::Preferences(data.path).HasKey("AnalyticsConsent")) << "on disk too";
    EXPECT_FALSE(fs::exists(data.path / core::SaveGameConstants::CompressedSaveFileName));
    EXPECT_FALSE(fs::exists(data.path / core::SaveGameConstants::SaveFileName));
    EXPECT_TRUE(fs::exists(data.path / "services" / "analytics.jsonl")) << "only the two save files go";
    EXPECT_FALSE(fs::exists(cache));
    // The deletion stops at the identifier's own folder; the parent may hold data of other
    // programs.
    EXPECT_TRUE(fs::exists(cache.parent_path()));
}

TEST(ClearLocalData, DeletesNoFolderForAnIdentifierThatIsNotAPlainName) {
    // Joined to the support folder, these would not name a direct child of it. An empty name or
    // "." gives the folder itself, ".." gives Library, and "/" replaces the whole path with the
    // root. The keep files below sit at those levels to show a wrong deletion.
    for (const char* identifier : {"", ".", "..", "../Library", "a/b", "..\\x", "/"}) {
        SCOPED_TRACE(identifier);
        TempFolder data, profile;
        engine::Preferences preferences(data.path);
        const fs::path support = profile.path / "Library" / "Application Support";
        Touch(support / "a" / "b" / "keep");
        Touch(support / "keep");
        Touch(profile.path / "Library" / "keep");

        game::ClearLocalData reset({data.path, profile.path, identifier}, preferences, nullptr, nullptr);
        EXPECT_TRUE(reset.BackendCacheFolder().empty());
        RunReset(reset);

        EXPECT_TRUE(fs::exists(support / "a" / "b" / "keep"));
        EXPECT_TRUE(fs::exists(support / "keep"));
        EXPECT_TRUE(fs::exists(profile.path / "Library" / "keep"));
    }
}

TEST(ClearLocalData, ASymlinkedCacheFolderIsNotFollowed) {
    TempFolder data, profile, elsewhere;
    engine::Preferences preferences(data.path);
    Touch(elsewhere.path / "precious");
    const fs::path support = profile.path / "Library" / "Application Support";
    fs::create_directories(support);
    // The link has exactly the name the reset looks for, so a deletion that went through it would
    // take the file in the other folder.
    fs::create_directory_symlink(elsewhere.path, support / "com.quenbry.railhead");

    game::ClearLocalData reset({data.path, profile.path, "com.quenbry.railhead"}, preferences, nullptr,
                               nullptr);
    RunReset(reset);

    EXPECT_TRUE(fs::exists(elsewhere.path / "precious"));
}

}  // namespace
