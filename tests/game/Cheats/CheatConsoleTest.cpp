/*
 * Checks how the cheat console gathers options from containers, orders them under categories and
 * drops them again when a container is removed. One test covers a choice option bound to an enum
 * variable, and the last follows a single-instance block that fills the console, cleans up and
 * fills it again.
 */
#include "game/Cheats/CheatBlocks.h"
#include "game/Cheats/CheatConsole.h"

#include <gtest/gtest.h>

namespace {

// Flattens the console into one list, with each option indented by two spaces below its category,
// so a single comparison checks both grouping and order.
std::vector<std::string> Names(const game::CheatConsole& console) {
    std::vector<std::string> names;
    for (const auto& category : console.Categories()) {
        names.push_back(category.name);
        for (const auto* option : category.options) names.push_back("  " + option->name);
    }
    return names;
}

TEST(CheatConsole, ListsCategoriesByNameAndOptionsByPriorityThenArrival) {
    game::CheatConsole console;
    auto later = std::make_shared<game::CheatOptionContainer>();
    later->Add(game::CheatOption::Action("Zero", "2. Debug", [] {}));
    auto first = std::make_shared<game::CheatOptionContainer>();
    auto early = game::CheatOption::Action("Early", "2. Debug", [] {});
    // Early arrives in the second container, after Zero, so only its lower priority can put it
    // first.
    early.sortPriority = -1;
    first->Add(game::CheatOption::Action("Add", "1. Wallet", [] {}));
    first->Add(std::move(early));
    console.AddContainer(later);
    console.AddContainer(first);
    EXPECT_EQ(Names(console),
              (std::vector<std::string>{"1. Wallet", "  Add", "2. Debug", "  Early", "  Zero"}));

    // This container held the only option of "1. Wallet", so the whole category must vanish, while
    // "2. Debug" keeps the option from the other container.
    console.RemoveContainer(*first);
    EXPECT_EQ(Names(console), (std::vector<std::string>{"2. Debug", "  Zero"}));
    EXPECT_FALSE(console.Run("Add")) << "a removed option is gone";
}

TEST(CheatConsole, AChoiceStepsThroughTheEnumerationByName) {
    core::CurrencyType type = core::CurrencyType::Coins;
    auto option = game::CheatOption::Choice("Currency Type", "1", type);
    EXPECT_EQ(option.choices, (std::vector<std::string>{"Coins", "Gems", "PrestigeCoins", "Stones"}));
    // Indices count from zero, so 3 is the last of the four names, and the write goes straight
    // through to the bound variable.
    option.setChoice(3);
    EXPECT_EQ(type, core::CurrencyType::Stones);
    EXPECT_EQ(option.getChoice(), 3);
    option.setChoice(9);
    EXPECT_EQ(type, core::CurrencyType::Stones) << "an index outside the list changes nothing";
}

struct LongLivedOption final : game::GameOption<LongLivedOption> {
    void Initialize() override {
        std::vector<game::CheatOption> options;
        options.push_back(game::CheatOption::Action("Ping", "2. Debug", [] {}));
        AddOptions(std::move(options));
    }
    using GameOption::SetConsole;
};

TEST(CheatConsole, ALongLivedBlockCleansUpAndCanFillAgain) {
    game::CheatConsole console;
    auto& option = LongLivedOption::Instance();
    EXPECT_EQ(&option, &LongLivedOption::Instance()) << "one instance";
    option.SetConsole(&console);
    option.Initialize();
    EXPECT_TRUE(console.Find("Ping"));
    option.Cleanup(0);
    EXPECT_FALSE(console.Find("Ping"));
    // Filling again after a cleanup must give one option; two would mean that the first Ping was
    // still held.
    option.Initialize();
    EXPECT_EQ(console.Categories().at(0).options.size(), 1u) << "a fresh container, not the old one refilled";
    option.Cleanup(0);
    // The console is local to this test but the instance lives on, so its pointer is cleared
    // before the console is destroyed.
    option.SetConsole(nullptr);
}

}  // namespace
