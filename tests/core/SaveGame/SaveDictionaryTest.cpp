/*
 * Pins down how the dictionary hands out, empties and reuses numbered slots, since the slot order
 * shows through GetPair, Count and the walks. Of fills a dictionary with the values 1, 2, 3 in the
 * order of its keys, and SlotKeys turns it back into one string per slot, so a test can compare
 * the whole layout at once. Count takes in emptied slots as well as filled ones.
 */
#include "core/SaveGame/SaveDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dictionary = core::SaveDictionary<std::string, int>;

// An emptied slot shows as "-", because GetPair gives null for it. An index outside 0 to Count() -
// 1 would throw instead.
std::vector<std::string> SlotKeys(const Dictionary& dictionary) {
    std::vector<std::string> keys;
    for (int i = 0; i < dictionary.Count(); ++i) {
        const auto* pair = dictionary.GetPair(i);
        keys.push_back(pair ? pair->key : "-");
    }
    return keys;
}

Dictionary Of(std::initializer_list<std::string> keys) {
    Dictionary dictionary;
    int value = 0;
    for (const auto& key : keys) dictionary.Add(key, ++value);
    return dictionary;
}

TEST(SaveDictionary, RemovalEmptiesOneSlotAndNewKeysFillTheOldestEmptiedSlotFirst) {
    struct Case {
        std::vector<std::string> removed;
        std::vector<std::string> expected;
    };
    // Removing B then D queues slot 1 before slot 3, so E lands in 1 and F in 3. Removing D first
    // swaps them.
    for (const auto& [removed, expected] :
         {Case{{"B", "D"}, {"A", "E", "C", "F"}}, Case{{"D", "B"}, {"A", "F", "C", "E"}}}) {
        auto dictionary = Of({"A", "B", "C", "D"});
        for (const auto& key : removed) dictionary.Remove(key);
        EXPECT_EQ(dictionary.Count(), 4);
        EXPECT_EQ(dictionary.GetPair(1), nullptr);
        dictionary.Set("E", 5);
        dictionary.Set("F", 6);
        EXPECT_EQ(SlotKeys(dictionary), expected);
    }
}

TEST(SaveDictionary, WritingAPresentKeyKeepsItsSlotAndEntry) {
    auto dictionary = Of({"A", "B"});
    const auto* entry = dictionary.GetPair(0);
    dictionary.Set("A", 42);
    EXPECT_EQ(dictionary.GetPair(0), entry);
    EXPECT_EQ(dictionary.At("A"), 42);
    EXPECT_EQ(SlotKeys(dictionary), (std::vector<std::string>{"A", "B"}));
}

TEST(SaveDictionary, LookupsOfAbsentKeys) {
    auto dictionary = Of({"A"});
    dictionary.Set("Zero", 0);
    EXPECT_FALSE(dictionary.TryGetValue("missing").has_value());
    EXPECT_EQ(dictionary.GetValueOrDefault("missing", 7), 7);
    EXPECT_EQ(dictionary.GetValueOrDefault("Zero", 7), 0);  // a stored zero is a value
    EXPECT_THROW((void)dictionary.At("missing"), std::out_of_range);
    // Two slots are in use, so 2 is the first index past the end.
    EXPECT_THROW((void)dictionary.GetPair(2), std::out_of_range);
    EXPECT_THROW((void)dictionary.GetPair(-1), std::out_of_range);
}

TEST(SaveDictionary, MisuseLeavesItAsItWas) {
    auto dictionary = Of({"A", "B"});
    dictionary.Remove("A");
    dictionary.Remove("A");  // twice: its slot is queued once
    dictionary.Remove("never there");
    EXPECT_THROW(dictionary.Add("B", 9), std::invalid_argument);
    EXPECT_EQ(dictionary.Count(), 2);
    // Slot 0 is free once, so C takes it and D is appended as slot 2. Were slot 0 queued twice, D
    // would be sent to the slot C already holds.
    dictionary.Set("C", 3);
    dictionary.Set("D", 4);
    EXPECT_EQ(SlotKeys(dictionary), (std::vector<std::string>{"C", "B", "D"}));
    dictionary.TryAdd("C", 100);
    EXPECT_EQ(dictionary.At("C"), 3);
}

TEST(SaveDictionary, WalksSkipEmptySlotsSurviveValueChangesAndFailAfterAStructuralChange) {
    auto dictionary = Of({"A", "B", "C"});
    dictionary.Remove("B");
    std::vector<std::string> keys(dictionary.Keys().begin(), dictionary.Keys().end());
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "C"}));
    std::vector<int> values;
    for (int value : dictionary.Values()) {
        values.push_back(value);
        // The walk has already read A as 1, so the 10 does not show in values.
        dictionary.Set("A", 10);  // no change of slots
    }
    EXPECT_EQ(values, (std::vector<int>{1, 3}));

    auto walk = dictionary.Keys();
    auto at = walk.begin();
    // New goes into the slot B left, so even an insert that adds no slot ends the walk.
    dictionary.Set("New", 1);
    EXPECT_THROW(++at, std::logic_error);
}

TEST(SaveDictionary, ClearStartsAgainAtSlotZero) {
    auto dictionary = Of({"A", "B"});
    dictionary.Remove("A");
    dictionary.Clear();
    dictionary.Add("X", 1);
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(SlotKeys(dictionary), (std::vector<std::string>{"X"}));
}

TEST(SaveDictionary, ReadSlotsWithARepeatedKeyKeepBothAndReachTheLaterOne) {
    Dictionary dictionary;
    dictionary.AppendRead("A", 1);
    dictionary.AppendRead("B", 2);
    dictionary.AppendRead("A", 3);
    // Init follows the last AppendRead and precedes the first lookup by key. Key A then leads to
    // slot 2, so Remove empties that one and slot 0 keeps its A.
    dictionary.Init();
    EXPECT_EQ(dictionary.Count(), 3);
    EXPECT_EQ(dictionary.At("A"), 3);
    dictionary.Remove("A");
    EXPECT_EQ(SlotKeys(dictionary), (std::vector<std::string>{"A", "B", "-"}));
}

}  // namespace
