/*
 * Builds condition data by hand, or loads it from assets, and asks the unlock service whether it
 * holds for a given owner. The service evaluates through a factory, which draws on saved stamps,
 * settings, a hand-set clock and, where given, assets. The time tests depend on the order of
 * calls, because the first evaluation for an owner writes the stamp that later ones count from.
 * Each test gets a new fixture and so starts with an empty save.
 */
#include "core/LogCapture.h"
#include "core/Timers/ITimeProvider.h"
#include "engine/assets/Assets.h"
#include "engine/host/TempFolder.h"
#include "game/Conditions/Conditions.h"
#include "game/FakeCommandApplier.h"
#include "game/GameSettings/GameSettingsRepository.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

// Time moves only when a test changes seconds, and both readings derive from that one field, so
// they cannot disagree.
struct Clock final : core::ITimeProvider {
    std::int64_t seconds = 1000;
    std::int64_t CurrentTimeMilliseconds() const override { return seconds * 1000; }
    std::int64_t CurrentTimeSeconds() const override { return seconds; }
};

// Takes the children by value and moves them in, since unique_ptr cannot be copied. The fold keeps
// their order, and with no children it expands to nothing and leaves an empty group.
template <typename T, typename... Children>
std::unique_ptr<game::IConditionData> Group(Children... children) {
    auto group = std::make_unique<T>();
    (group->Conditions.push_back(std::move(children)), ...);
    return group;
}

std::unique_ptr<game::IConditionData> AfterTime(int seconds) {
    auto data = std::make_unique<game::ConditionAfterTimeData>();
    data->TimeInSeconds = seconds;
    return data;
}

std::unique_ptr<game::IConditionData> Not(std::unique_ptr<game::IConditionData> child) {
    auto data = std::make_unique<game::ConditionNotData>();
    data->Condition = std::move(child);
    return data;
}

// Members are built in the order they are declared, and each one takes references to those above
// it, so the order must stay. The factory gets no assets here; tests that load unlock configs
// build their own.
struct Conditions : ::testing::Test {
    gametest::FakeCommandApplier save;
    game::ConditionRepository repository{save};
    game::GameSettingsRepository settings{save};
    Clock clock;
    game::ConditionFactory factory{repository, settings, clock, nullptr};
    game::UnlockService unlocks{factory};
    game::AnonymousEntry owner{"Offer"};

    bool Holds(const std::unique_ptr<game::IConditionData>& data) {
        // A null pointer is passed on as null, which lets the table of cases below test missing
        // data too.
        return unlocks.IsUnlocked(data.get(), owner);
    }
};

TEST_F(Conditions, AfterTimeStartsAtTheFirstEvaluationAndTheOwnersStampIsSavedAndShared) {
    const auto hour = AfterTime(3600);
    EXPECT_FALSE(Holds(hour));
    EXPECT_EQ(save.save.ConditionSave.AfterTime.GetValueOrDefault("Offer", 0), 1000);
    // The stamp is 1000, so the hour ends at 4600 and 4599 is one second short. The 60-second
    // condition counts from the same stamp and has long run out; with a stamp of its own it would
    // have only just begun.
    clock.seconds = 4599;
    EXPECT_FALSE(Holds(hour));
    EXPECT_TRUE(Holds(AfterTime(60)));  // the same owner's stamp, not a new one
    clock.seconds = 4600;
    EXPECT_TRUE(Holds(hour));
    // The other owner has no stamp yet, so its hour begins now, at 4600.
    EXPECT_FALSE(unlocks.IsUnlocked(hour.get(), game::AnonymousEntry("Other")));

    // A new repository over the same save (a restart) keeps the stamp.
    game::ConditionRepository reloaded{save};
    EXPECT_EQ(reloaded.LoadConditionAfterTime("Offer").StartedTimestamp, 1000);

    game::ConditionProviders providers;
    // Create also fills the providers map, keyed by interface type. The lookup with at() throws if
    // the condition did not register its accessor, and at 4600 exactly nothing of the hour is
    // left.
    factory.Create(owner, hour.get(), &providers);
    auto accessor = std::dynamic_pointer_cast<game::IConditionAfterTimeAccessor>(
        providers.at(typeid(game::IConditionAfterTimeAccessor)));
    ASSERT_TRUE(accessor);
    EXPECT_EQ(accessor->GetTimeLeft(), 0);
}

TEST_F(Conditions, GatesNegationAndRecordsTheFactoryDoesNotTest) {
    const auto never = std::make_unique<game::ConditionNeverData>();
    struct Case {
        std::unique_ptr<game::IConditionData> data;
        bool holds;
    };
    // An empty OR is false and an empty AND is true, as with any_of and all_of. Null data counts
    // as unlocked, and so does the tutorial record, which this factory does not test. A plain
    // array is used because a vector's initializer list would have to copy the unique_ptrs.
    Case cases[] = {
        {Group<game::ConditionOrData>(), false},
        {Group<game::ConditionAndData>(), true},
        {Group<game::ConditionOrData>(std::make_unique<game::ConditionNeverData>(),
                                      std::make_unique<game::AlwaysAvailableData>()),
         true},
        {Group<game::ConditionAndData>(std::make_unique<game::AlwaysAvailableData>(),
                                       std::make_unique<game::ConditionNeverData>()),
         false},
        {Not(std::make_unique<game::ConditionNeverData>()), true},
        {Not(std::make_unique<game::AlwaysAvailableData>()), false},
        {std::make_unique<game::TutorialCompleteData>(), true},
        {nullptr, true},
    };
    for (const auto& [data, holds] : cases) EXPECT_EQ(Holds(data), holds);
    EXPECT_FALSE(Holds(std::unique_ptr<game::IConditionData>(std::make_unique<game::ConditionNeverData>())));
    // A bare list with nothing in it is unlocked, unlike the empty OR group above.
    game::ConditionList none;
    EXPECT_TRUE(unlocks.IsUnlocked(none, owner));
}

TEST_F(Conditions, SettingsButtonsDisplayCountsAndPlatforms) {
    auto clicked = std::make_unique<game::ClickedSettingsButtonData>();
    clicked->ButtonId = "Discord";
    // Holds takes a pointer to the base type, so the data moves here once its field is set;
    // clicked is null from now on.
    const std::unique_ptr<game::IConditionData> button = std::move(clicked);
    EXPECT_FALSE(Holds(button));
    settings.SetButtonClicked("Discord");
    EXPECT_TRUE(Holds(button));

    struct Shown final : game::IEntry {
        std::string GetId() const override { return "Prompt"; }
        int GetDisplayCount() const override { return 3; }
    } shown;
    auto count = std::make_unique<game::ConditionOnDisplayCountData>();
    count->DisplayCount = 3;
    // Reaching the count is enough: 3 displays satisfy a count of 3 but not one of 4.
    EXPECT_TRUE(unlocks.IsUnlocked(count.get(), shown));
    count->DisplayCount = 4;
    EXPECT_FALSE(unlocks.IsUnlocked(count.get(), shown));

    for (int target : {11, 8, 7}) {
        auto platform = std::make_unique<game::TargetPlatformDeviceData>();
        platform->TargetPlatform = target;
        EXPECT_FALSE(unlocks.IsUnlocked(platform.get(), owner)) << "a desktop is neither phone";
    }
}

TEST_F(Conditions, DescriptionsAreJoinedByTheGate) {
    game::ConditionList list;
    // These conditions add no text of their own, so only the separators remain: two between three
    // conditions, then one between two.
    for (int i = 0; i < 3; ++i) list.push_back(std::make_unique<game::AlwaysAvailableData>());
    EXPECT_EQ(unlocks.GetLockedConditionsDescription(list, game::LogicGate::AND, owner), "\nAND\n\nAND\n");
    list.pop_back();
    EXPECT_EQ(unlocks.GetLockedConditionsDescription(list, game::LogicGate::OR, owner), "\nOR\n");
}

TEST_F(Conditions, TheShippedOfferUnlocksAMinuteAfterTheMenuIsFirstSeen) {
    auto check = std::make_unique<game::UnlockConfigCheckData>();
    check->UnlockConfig = "InstantCashAdUnlockConfig";
    engine::Assets assets;
    game::ConditionFactory shipped{repository, settings, clock, &assets};
    game::UnlockService service{shipped};
    // This first question starts the minute at 1000, so it must come before the clock moves to
    // 1060.
    EXPECT_FALSE(service.IsUnlocked(check.get(), owner));
    clock.seconds += 60;
    EXPECT_TRUE(service.IsUnlocked(check.get(), owner));
}

TEST_F(Conditions, AnUnlockAssetThatDependsOnItselfNeverHoldsAndIsReportedOnce) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "config");
    const auto write = [&](const std::string& name, const std::string& conditions) {
        std::ofstream(folder / "config" / (name + ".yaml")) << "Conditions:\n" << conditions;
    };
    const auto check = [](const std::string& name) {
        return "  - {type: UnlockConfigCheckData, UnlockConfig: " + name + "}\n";
    };
    write("LoopA", check("LoopB"));
    // The condition that always holds comes first, so the evaluation has to go on to the link back
    // to LoopA to find the answer.
    write("LoopB", "  - {type: AlwaysAvailableData}\n" + check("LoopA"));
    write("Shared", "  - {type: AlwaysAvailableData}\n");
    // Shared is finished before it is entered again. A check that only remembered names already
    // seen would reject it; the loop lies in meeting a name while it is still being evaluated.
    write("TwiceShared", check("Shared") + check("Shared"));  // named twice, but no loop
    engine::Assets assets{{folder.Path()}};
    game::ConditionFactory factory{repository, settings, clock, &assets};
    game::UnlockService service{factory};
    core::testing::LogCapture log;
    for (const char* name : {"LoopA", "LoopB", "TwiceShared"}) {
        auto data = std::make_unique<game::UnlockConfigCheckData>();
        data->UnlockConfig = name;
        const bool loops = std::string(name) != "TwiceShared";
        EXPECT_EQ(service.IsUnlocked(data.get(), owner), !loops) << name;
        // The second question must give the same answer without a second report, which is why the
        // count below is 2 and not 4.
        EXPECT_EQ(service.IsUnlocked(data.get(), owner), !loops) << name << ", asked again";
    }
    EXPECT_EQ(log.Errors("depends on itself"), 2);  // LoopA found inside LoopA, LoopB inside LoopB
}

}  // namespace
