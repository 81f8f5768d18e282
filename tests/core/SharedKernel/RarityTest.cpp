/*
 * Checks how a grade becomes text: ordinary grades are looked up by key in the table Main, Unique
 * has a fixed text, and a value without a grade gives an empty string. One test passes its own
 * lookup to see the requests, another reads the real string assets. The last one pins numeric
 * values and log tags.
 */
#include "core/SharedKernel/DebugName.h"
#include "core/SharedKernel/Rarity.h"
#include "core/SharedKernel/TestFlightHelper.h"
#include "engine/assets/Assets.h"
#include "engine/locale/Localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::Rarity;

TEST(Rarity, LooksUpTheGradesInTheMainTable) {
    std::vector<std::string> asked;
    auto lookup = [&](std::string_view key, std::string_view table) {
        asked.push_back(std::string(table) + "/" + std::string(key));
        return "text of " + std::string(key);
    };
    using core::RarityExtensions::ToLocalizedString;
    EXPECT_EQ(ToLocalizedString(Rarity::Rare, lookup), "text of RARITY_RARE");
    EXPECT_EQ(ToLocalizedString(Rarity::Mythic, lookup), "text of RARITY_MYTHIC");
    EXPECT_EQ(ToLocalizedString(Rarity::Unique, lookup), "Unique");
    // Neither this value nor Unique reaches the lookup, which is why asked holds two entries.
    EXPECT_EQ(ToLocalizedString(static_cast<Rarity>(1), lookup), "");
    EXPECT_EQ(asked, (std::vector<std::string>{"Main/RARITY_RARE", "Main/RARITY_MYTHIC"}));
}

TEST(Rarity, NamesTheGradesFromTheShippedStringTable) {
    auto assets = engine::Assets::FromFolders({RAILHEAD_SOURCE_ASSETS});
    engine::resources::Use(assets.get());
    assets->Strings().SelectLocale("de");
    using core::RarityExtensions::ToLocalizedString;
    EXPECT_EQ(ToLocalizedString(Rarity::Legendary), "Legendär");
    EXPECT_EQ(ToLocalizedString(Rarity::Unique), "Unique");
    EXPECT_EQ(ToLocalizedString(static_cast<Rarity>(1)), "");
    // Cleared while assets is still alive, so that the global does not keep a pointer to a
    // destroyed object for later tests.
    engine::resources::Use(nullptr);
}

TEST(Rarity, KeepsItsValuesAndTags) {
    EXPECT_EQ(static_cast<int>(Rarity::Unique), -1);
    EXPECT_EQ(static_cast<int>(Rarity::Common), 0);
    EXPECT_EQ(static_cast<int>(Rarity::Legendary), 4000);
    EXPECT_EQ(core::DebugName::Timers, "[Timer]");
    EXPECT_EQ(core::DebugName::Pooling, "[Pooling]");
    EXPECT_EQ(core::DebugName::Analytics, "[Analytics]");
    // Checked while building, so both functions must stay usable in constant expressions.
    static_assert(!core::TestFlightHelper::IsTestFlight() &&
                  !core::TestFlightHelper::IsRunningInTestFlight());
}

}  // namespace
