/*
 * Checks asset files rather than game logic: that everything loads with an extra folder added,
 * that the extra scenes still match the shipped ones, and that the language tables are complete.
 * The files are parsed into node trees and compared as text or by key, so a mistake in the data
 * fails here, named by its scene or locale.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/DataNode.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

const std::filesystem::path Shipped = RAILHEAD_SOURCE_ASSETS;
const std::filesystem::path Extra = std::filesystem::path(RAILHEAD_TEST_DATA) / "all_features";

TEST(AllFeaturesAssets, EverythingLoadsWithTheExtraFolderInFront) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Assets assets({Extra});
    try {
        assets.CheckAll(world);
    } catch (const engine::assets::AssetError& error) {
        FAIL() << error.what();
    }
}

// The extra folder's scenes are copies of the shipped ones with more installers: everything but
// the scene's context must stay as shipped, or the extra game drifts from the real one.
TEST(AllFeaturesAssets, ExtraScenesDifferFromTheShippedOnesOnlyInTheirContext) {
    // Walks the extra folder, so each scene there needs a shipped one of the same file name;
    // shipped scenes without a copy are not compared.
    for (const auto& entry : std::filesystem::directory_iterator(Extra / "scenes")) {
        SCOPED_TRACE(entry.path().filename().string());
        auto extra = engine::assets::ParseYamlFile(entry.path().string());
        auto shipped = engine::assets::ParseYamlFile((Shipped / "scenes" / entry.path().filename()).string());
        const auto& extraRoots = extra.Find("objects")->items;
        const auto& shippedRoots = shipped.Find("objects")->items;
        // Must stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(extraRoots.size(), shippedRoots.size());
        // Root 0 is the scene's context, which may differ, so only its name is compared. The other
        // roots are compared as whole YAML text, which takes in everything nested below them.
        for (std::size_t i = 1; i < extraRoots.size(); ++i)
            EXPECT_EQ(engine::assets::ToYaml(extraRoots[i]), engine::assets::ToYaml(shippedRoots[i]));
        EXPECT_EQ(extraRoots[0].Find("name")->scalar, shippedRoots[0].Find("name")->scalar);
    }
}

TEST(Locales, EveryLanguageHasEveryKeyOfTheEnglishTable) {
    auto english = engine::assets::ParseYamlFile((Shipped / "locales" / "en" / "Main.yaml").string());
    const std::set<std::string> keys(english.keys.begin(), english.keys.end());
    // With no English keys the loop below would check nothing and still pass.
    ASSERT_FALSE(keys.empty());
    for (const auto& folder : std::filesystem::directory_iterator(Shipped / "locales")) {
        if (!folder.is_directory()) continue;
        SCOPED_TRACE(folder.path().filename().string());
        auto table = engine::assets::ParseYamlFile((folder.path() / "Main.yaml").string());
        const std::set<std::string> present(table.keys.begin(), table.keys.end());
        // This goes one way only: a key that a language has beyond the English ones is not
        // reported. English is among the folders too, so its values are also checked for being
        // empty.
        for (const auto& key : keys) EXPECT_TRUE(present.contains(key)) << key;
        for (const auto& value : table.items) EXPECT_FALSE(value.scalar.empty());
    }
}

}  // namespace
