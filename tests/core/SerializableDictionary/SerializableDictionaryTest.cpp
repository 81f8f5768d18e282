/*
 * Checks a map that is stored and loaded through two parallel lists. OnBeforeSerialize copies the
 * entries into keyData and valueData, and OnAfterDeserialize rebuilds the map from them, so
 * between those calls the map and the lists may differ. Boost.Describe supplies the member names
 * seen by the files.
 */
#include "core/SerializableDictionary/SerializableDictionary.h"

#include <gtest/gtest.h>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <string>
#include <vector>

namespace {

using Prices = core::SerializableDictionary<std::string, int>;

using Distances = core::SerializableDictionary<std::string, float>;  // the macro needs a name without commas
// It adds no members, so the names found for it come from its bases, by way of mod_inherited.
struct EndPoints : Distances {};
BOOST_DESCRIBE_STRUCT(EndPoints, (Distances), ())

template <typename T>
std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    using Members =
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
    boost::mp11::mp_for_each<Members>([&](auto member) { names.push_back(member.name); });
    return names;
}

TEST(SerializableDictionary, TheFilesSeeTwoNamedLists) {
    EXPECT_EQ(StoredNames<Prices>(), (std::vector<std::string>{"keyData", "valueData"}));
    EXPECT_EQ(StoredNames<EndPoints>(), (std::vector<std::string>{"keyData", "valueData"}));
}

TEST(SerializableDictionary, StoresEntriesAsParallelLists) {
    Prices prices;
    prices["gem"] = 5;
    prices["coin"] = 1;
    prices.OnBeforeSerialize();
    // The lists follow the sorted order of the map, not the order of insertion.
    EXPECT_EQ(prices.keyData, (std::vector<std::string>{"coin", "gem"}));
    EXPECT_EQ(prices.valueData, (std::vector<int>{1, 5}));

    prices["star"] = 9;  // reaches the lists at the next store only
    EXPECT_EQ(prices.keyData.size(), 2u);
    prices.OnBeforeSerialize();
    EXPECT_EQ(prices.keyData.size(), 3u);
}

TEST(SerializableDictionary, LoadsFromTheLists) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> values;
        std::map<std::string, int> entries;
    };
    // Lists of unequal length are cut to the shorter one: three keys with two values give two
    // entries. For a repeated key the last value wins, so a ends as 3.
    for (const auto& [keys, values, entries] :
         {Case{{"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}}, Case{{"a"}, {1, 2, 3}, {{"a", 1}}},
          Case{{"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}}, Case{{}, {}, {}}}) {
        Prices prices;
        // This entry has to vanish, which shows that a load replaces the map, even from two empty
        // lists.
        prices["stale"] = 0;
        prices.keyData = keys;
        prices.valueData = values;
        prices.OnAfterDeserialize();
        using Entries = std::map<std::string, int>;
        // The cast to the base compares the entries alone and leaves the two lists out.
        EXPECT_EQ(static_cast<const Entries&>(prices), entries);
    }

    Prices twice;
    twice.keyData = {"a", "a"};
    twice.valueData = {1, 2};
    twice.OnAfterDeserialize();
    twice.OnBeforeSerialize();
    EXPECT_EQ(twice.keyData, std::vector<std::string>{"a"});  // a key listed twice is stored once
    EXPECT_EQ(twice.valueData, std::vector<int>{2});
}

}  // namespace
