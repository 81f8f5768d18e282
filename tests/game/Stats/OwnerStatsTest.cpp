/*
 * Exercises stats that combine a base value or layers with shared contributions, each kind by its
 * own formula. Adding or removing a contribution recomputes the owner at once, whereas changing a
 * contribution's value, setting a minimum or absorbing an amount leaves the old value in place
 * until UpdateValue runs. Owner and contribution are linked both ways, so the tests also count a
 * contribution's owners after it is removed or its owner is destroyed.
 */
#include "game/Stats/OwnerStats.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

// T follows the argument: 1.0f makes a Stat<float> for a float stat's bonus, while multipliers are
// passed as double even to int and float stats.
template <typename T>
std::shared_ptr<Stat<T>> Contribution(T value, std::string source = "test") {
    return std::make_shared<Stat<T>>(value, std::move(source));
}

TEST(OwnerStats, StandardStatsAddBonusesThenScaleByMultipliers) {
    StandardStatDouble speed(10.0, "Speed");
    speed.AddBonus(Contribution(2.0));
    speed.AddBonus(Contribution(3.0));
    speed.AddMultiplier(Contribution(0.5));
    speed.AddMultiplier(Contribution(0.25));
    // (10 + 2 + 3) * (1 + 0.5 + 0.25) = 26.25; the multipliers are summed before they scale.
    EXPECT_DOUBLE_EQ(speed.Value(), 26.25);

    speed.ClampMin(30.0);
    EXPECT_DOUBLE_EQ(speed.Value(), 26.25);  // the minimum waits for the next recompute
    speed.UpdateValue();
    EXPECT_DOUBLE_EQ(speed.Value(), 30.0);

    StandardStatInt workers(3, "Workers");
    workers.AddMultiplier(Contribution(0.5));
    EXPECT_EQ(workers.Value(), 4);  // 4.5 truncated

    StandardStatFloat range(2.0f, "Range");
    const auto bonus = Contribution(1.0f);
    range.AddBonus(bonus);
    range.AddMultiplier(Contribution(1.0));
    EXPECT_FLOAT_EQ(range.Value(), 6.0f);
    range.RemoveBonus(bonus);
    EXPECT_FLOAT_EQ(range.Value(), 4.0f);
    EXPECT_EQ(bonus->OwnerCount(), 0u);
}

TEST(OwnerStats, ChangedContributionsMarkOwnersDirtyAndRecomputeOnlyWhenAsked) {
    StandardStatDouble stat(1.0, "Stat");
    int announcements = 0;
    auto subscription = stat.StatChangedEvent().Subscribe([&] { ++announcements; });
    const auto bonus = Contribution(1.0);
    stat.AddBonus(bonus);
    EXPECT_EQ(announcements, 1);

    bonus->ChangeValue(1.0);
    EXPECT_FALSE(stat.IsDirty());
    bonus->ChangeValue(4.0);
    EXPECT_TRUE(stat.IsDirty());
    EXPECT_DOUBLE_EQ(stat.Value(), 2.0);
    stat.UpdateValue();
    EXPECT_DOUBLE_EQ(stat.Value(), 5.0);
    stat.UpdateValue();  // announced even without a change
    // One from AddBonus and one from each UpdateValue; the ChangeValue calls announce nothing.
    EXPECT_EQ(announcements, 3);
}

TEST(OwnerStats, AnOwnerThatGoesUnlinksItsContributions) {
    const auto bonus = Contribution(1.0);
    {
        DebuffStat stat(1.0, "Stat");
        stat.AddBonus(bonus);
        EXPECT_EQ(bonus->OwnerCount(), 1u);
    }
    EXPECT_EQ(bonus->OwnerCount(), 0u);
    bonus->ChangeValue(2.0);  // no dangling owner to mark
}

TEST(OwnerStats, PolynomialStatShrinksWhatIsLeftAndRefusesWholeBonuses) {
    PolynomialStatDouble chance(0.0, "Chance");
    chance.AddBonus(Contribution(0.5));
    chance.AddBonus(Contribution(0.5));
    // Each bonus takes its share of what remains: 1 * (1 - 0.5) * (1 - 0.5) = 0.25.
    EXPECT_DOUBLE_EQ(chance.Value(), 0.25);

    std::string errorLine;
    auto previous = engine::log::SetListener([&](engine::log::Level level, std::string_view line) {
        if (level == engine::log::Level::Error) errorLine = line;
    });
    const auto whole = Contribution(1.0, "Perk");
    chance.AddBonus(whole);
    // The listener writes to a local by reference, so it has to be replaced before the test
    // returns.
    engine::log::SetListener(std::move(previous));
    EXPECT_EQ(errorLine, "ERROR: [Stat] Chance From source: Perk should be < 1");
    // A bonus of 1 would have left nothing, so it is kept out of the value.
    EXPECT_DOUBLE_EQ(chance.Value(), 0.25);
    whole->ChangeValue(0.9);  // still linked, so it marks the stat
    EXPECT_TRUE(chance.IsDirty());
}

TEST(OwnerStats, DebuffStatSortsBySignAndRemovesWhateverListHoldsTheContribution) {
    DebuffStat stat(10.0, "Stat");
    const auto buff = Contribution(0.2);
    const auto debuff = Contribution(-0.5);
    stat.AddBonus(buff);
    stat.AddBonus(debuff);
    // 10 * (1 + 0.2) * (1 - 0.5) = 6; adding the two together first would give 7.
    EXPECT_DOUBLE_EQ(stat.Value(), 6.0);

    // Both change sign after being added; removing must still find them.
    buff->ChangeValue(-0.1);
    debuff->ChangeValue(0.3);
    stat.RemoveBonus(buff);
    stat.RemoveBonus(debuff);
    EXPECT_DOUBLE_EQ(stat.Value(), 10.0);
    EXPECT_EQ(buff->OwnerCount(), 0u);
    EXPECT_EQ(debuff->OwnerCount(), 0u);
}

TEST(OwnerStats, LayersAbsorbFromTheLastAndDropEmptiedOnes) {
    struct Case {
        double amount, expectedLeftOver, expectedFirst;
        std::size_t expectedLayers;
    };
    // Two layers of 10, used from the top. 15 drops the top and leaves 5 in the bottom; 25 drops
    // both with 5 left over; 5 leaves the bottom at 10 and keeps both. The first entry spells out
    // Case so that the list's element type can be deduced.
    for (auto [amount, leftOver, first, layers] : {Case{15, 0, 5, 1}, {25, 5, 0, 0}, {5, 0, 10, 2}}) {
        SCOPED_TRACE(amount);
        LayersStatDouble shield("Shield");
        const auto bottom = std::make_shared<StatMaxDouble>(10.0, "bottom");
        const auto top = std::make_shared<StatMaxDouble>(10.0, "top");
        shield.AddBonus(bottom);
        shield.AddBonus(top);
        EXPECT_DOUBLE_EQ(shield.Value(), 20.0);

        EXPECT_DOUBLE_EQ(shield.Absorb(amount), leftOver);
        EXPECT_EQ(shield.LayerCount(), layers);
        EXPECT_DOUBLE_EQ(bottom->Value(), first);
        EXPECT_TRUE(shield.IsDirty());
        EXPECT_DOUBLE_EQ(shield.Value(), 20.0);  // until the next recompute
        shield.UpdateValue();
        EXPECT_DOUBLE_EQ(shield.Value(), std::max(0.0, 20.0 - amount));
        EXPECT_DOUBLE_EQ(shield.MaxValue(), 10.0 * static_cast<double>(layers));
    }
}

}  // namespace
}  // namespace game
