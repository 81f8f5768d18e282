/*
 * Checks the round trip between YAML text and described C++ structs. ParseYaml turns text plus a
 * file name into a node, ReadAs builds a struct from that node by member name, and Write with
 * ToYaml goes the other way. The structs at the top are fixtures whose Boost.Describe lists name
 * the members that can be read and written, and Everything gathers them into one record. One test
 * reads it, one writes it and reads it back, and the rest pin down failures, which arrive as
 * AssetError carrying file, line, field path and message.
 */
#include "engine/assets/Reflect.h"

#include <gtest/gtest.h>
#include <boost/describe.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace reflect_test {

enum class Currency { Coins, Gems };
BOOST_DESCRIBE_ENUM(Currency, Coins, Gems)

struct Price {
    Currency currency = Currency::Coins;
    double amount = 0;
};
// Describing the members makes them addressable by name. In the reading test `shield: {amount: 3}`
// leaves currency at Coins, because a field absent from the YAML keeps its initialiser.
BOOST_DESCRIBE_STRUCT(Price, (), (currency, amount))

struct Reward {
    virtual ~Reward() = default;
    virtual std::string_view Kind() const = 0;
    int weight = 1;
};
BOOST_DESCRIBE_STRUCT(Reward, (), (weight))

struct CoinsReward : Reward {
    // The `type:` values in YAML are the registered class names, CoinsReward and PerkReward, not
    // the strings returned by Kind().
    std::string_view Kind() const override { return "coins"; }
    double coins = 0;
};
// Naming Reward as a base lets the inherited weight be read beside coins, as in `{type:
// CoinsReward, coins: 50, weight: 3}`.
BOOST_DESCRIBE_STRUCT(CoinsReward, (Reward), (coins))

struct PerkReward : Reward {
    std::string_view Kind() const override { return "perk"; }
    std::string perk;
};
BOOST_DESCRIBE_STRUCT(PerkReward, (Reward), (perk))

RAILHEAD_RECORD(Reward, CoinsReward);
// Qualified here and unqualified in the registration above, yet YAML names both types without a
// namespace, so both spellings must register the bare class name.
RAILHEAD_RECORD(Reward, reflect_test::PerkReward);

/// A record with private members and both hooks, the way components are written.
class Dictionary {
public:
    const std::map<std::string, int>& Values() const { return _values; }
    void Put(std::string key, int value) { _values[std::move(key)] = value; }
    int afterLoads = 0;

    // Rebuilds the two described arrays from the map, which is not described itself and so would
    // not be written. Clearing first keeps a second write from appending duplicates. Both arrays
    // follow the map's key order, so one index refers to the same entry in each.
    void OnBeforeSerialize() {
        _keys.clear();
        _counts.clear();
        for (auto& [key, value] : _values) {
            _keys.push_back(key);
            _counts.push_back(value);
        }
    }
    // Pairs the arrays by index: keys [a, b] with counts [1, 2] give {a: 1, b: 2}. The loop stops
    // at the shorter array, dropping unpaired entries, and a repeated key keeps its last count.
    // The counter lets the reading test check that the hook ran exactly once.
    void OnAfterDeserialize() {
        ++afterLoads;
        _values.clear();
        for (std::size_t i = 0; i < _keys.size() && i < _counts.size(); ++i) _values[_keys[i]] = _counts[i];
    }

private:
    std::vector<std::string> _keys;
    std::vector<int> _counts;
    std::map<std::string, int> _values;
    // Placed inside the class because the described members are private. _values is left out,
    // since the hooks convert between it and the arrays.
    BOOST_DESCRIBE_CLASS(Dictionary, (), (), (), (_keys, _counts))
};

struct Everything {
    bool enabled = false;
    int level = 0;
    // Must be treated as a number although its type is usually a character type: 255 is accepted,
    // while 256 and -1 are out of range.
    std::uint8_t small = 0;
    float speed = 0;
    std::string title;
    Currency currency = Currency::Coins;
    glm::vec3 offset{0};
    glm::ivec2 cell{0};
    engine::Color tint;
    std::vector<int> levels;
    // std::vector<bool> hands out proxy objects instead of bool references, so code that fills
    // elements of levels by reference does not work for this field.
    std::vector<bool> flags;
    std::map<std::string, Price> prices;
    std::map<Currency, int> caps;
    std::optional<int> limit;
    // Starts at 7 so that an explicit null has something to clear; with an empty default, a null
    // could not be told from a skipped field.
    std::optional<int> missing = 7;
    Price price;
    std::unique_ptr<Reward> reward;
    std::vector<std::shared_ptr<Reward>> rewards;
    // Price has no registered subclasses, so its YAML gives the fields directly, without the
    // `type:` that reward needs.
    std::unique_ptr<Price> boxed;
    Dictionary dictionary;
    // Left out of the YAML in the reading test and expected to stay 42.
    int untouched = 42;
};
BOOST_DESCRIBE_STRUCT(Everything, (),
                      (enabled, level, small, speed, title, currency, offset, cell, tint, levels, flags,
                       prices, caps, limit, missing, price, reward, rewards, boxed, dictionary, untouched))

using engine::assets::AssetError;
using engine::assets::ParseYaml;
using engine::assets::ReadAs;

TEST(Reflect, ReadsEveryKindOfFieldByMemberName) {
    auto node = ParseYaml(R"(
enabled: true
level: -3
small: 255
speed: 2.5
title: "Stage clear!"
currency: Gems
offset: [1, 2.5, -3]
cell: [4, 5]
tint: "#FF800040"
levels: [1, 2, 3]
flags: [true, false]
prices: {sword: {currency: Gems, amount: 12.5}, shield: {amount: 3}}
caps: {Coins: 100, Gems: 5}
limit: 9
missing: ~
price: {currency: Gems}
reward: {type: CoinsReward, coins: 50, weight: 3}
rewards:
  - {type: PerkReward, perk: magnet}
  - {type: CoinsReward}
boxed: {amount: 1}
dictionary: {_keys: [a, b], _counts: [1, 2]}
)",
                          "inline.yaml");
    auto value = ReadAs<Everything>(node);
    EXPECT_TRUE(value.enabled);
    EXPECT_EQ(value.level, -3);
    EXPECT_EQ(value.small, 255);
    EXPECT_FLOAT_EQ(value.speed, 2.5f);
    EXPECT_EQ(value.title, "Stage clear!");
    EXPECT_EQ(value.currency, Currency::Gems);
    EXPECT_EQ(value.offset, glm::vec3(1, 2.5f, -3));
    EXPECT_EQ(value.cell, glm::ivec2(4, 5));
    // Each pair of hex digits is divided by 255: FF gives 1.0, 80 gives 128/255, and the final 40
    // is alpha, 64/255.
    EXPECT_FLOAT_EQ(value.tint.r, 1.0f);
    EXPECT_NEAR(value.tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(value.tint.a, 64 / 255.0f, 1e-6);
    EXPECT_EQ(value.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(value.flags, (std::vector<bool>{true, false}));
    ASSERT_EQ(value.prices.size(), 2u);
    EXPECT_EQ(value.prices["sword"].currency, Currency::Gems);
    EXPECT_EQ(value.prices["sword"].amount, 12.5);
    EXPECT_EQ(value.prices["shield"].currency, Currency::Coins);
    EXPECT_EQ(value.caps[Currency::Gems], 5);
    EXPECT_EQ(value.limit, 9);
    EXPECT_FALSE(value.missing.has_value());
    EXPECT_EQ(value.price.currency, Currency::Gems);
    auto* coins = dynamic_cast<CoinsReward*>(value.reward.get());
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->coins, 50);
    EXPECT_EQ(coins->weight, 3);
    ASSERT_EQ(value.rewards.size(), 2u);
    auto* perk = dynamic_cast<PerkReward*>(value.rewards[0].get());
    ASSERT_NE(perk, nullptr);
    EXPECT_EQ(perk->perk, "magnet");
    EXPECT_NE(dynamic_cast<CoinsReward*>(value.rewards[1].get()), nullptr);
    ASSERT_TRUE(value.boxed);
    EXPECT_EQ(value.boxed->amount, 1);
    EXPECT_EQ(value.dictionary.afterLoads, 1);
    EXPECT_EQ(value.dictionary.Values(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(value.untouched, 42);
}

TEST(Reflect, WritesWhatItReadsAfterTheStoringHook) {
    Everything original;
    original.level = 12;
    original.title = "yes";  // a word YAML would otherwise take for a flag
    original.currency = Currency::Gems;
    original.tint = engine::Color(0, 1, 0, 1);
    original.offset = {0.1f, 0, 3};
    original.caps[Currency::Coins] = 3;
    original.limit = 4;
    // The empty optional has to be written explicitly: if the field were omitted, reading would
    // bring back the default 7.
    original.missing.reset();
    // Put touches the map alone, so this entry survives if OnBeforeSerialize fills the arrays
    // before writing and OnAfterDeserialize rebuilds the map after reading.
    original.dictionary.Put("x", 5);
    auto reward = std::make_unique<PerkReward>();
    reward->perk = "drill";
    original.reward = std::move(reward);

    auto text = engine::assets::ToYaml(engine::assets::Write(original));
    auto copy = ReadAs<Everything>(ParseYaml(text, "written.yaml"));

    EXPECT_EQ(copy.level, 12);
    EXPECT_EQ(copy.title, "yes");
    EXPECT_EQ(copy.currency, Currency::Gems);
    EXPECT_EQ(copy.tint, original.tint);
    // An exact comparison, so 0.1f has to be written with enough digits to read back as the same
    // float.
    EXPECT_EQ(copy.offset, original.offset);
    EXPECT_EQ(copy.caps, original.caps);
    EXPECT_EQ(copy.limit, 4);
    EXPECT_FALSE(copy.missing.has_value());
    EXPECT_EQ(copy.dictionary.Values(), original.dictionary.Values());
    auto* perk = dynamic_cast<PerkReward*>(copy.reward.get());
    ASSERT_NE(perk, nullptr) << text;
    EXPECT_EQ(perk->perk, "drill");
}

TEST(Reflect, AFaultyValueIsOneErrorWithFileLineAndField) {
    struct Case {
        std::string_view yaml;
        int line;
        // The field is a path, with dots before nested members and map keys and zero-based
        // brackets for list positions, so the second element is levels[1]. The message need only
        // occur somewhere in the error's text.
        std::string_view field, message;
    };
    // The first entry spells out Case so that the list's element type can be deduced; the bare
    // braces after it convert to that type.
    for (auto [yaml, line, field, message] : {
             Case{"level: 1\nlevle: 2\n", 2, "levle", "has no field 'levle'"},
             {"level: high\n", 1, "level", "expected a whole number, not 'high'"},
             {"level: 1.5\n", 1, "level", "expected a whole number"},
             {"small: 256\n", 1, "small", "256 is out of range (0 to 255)"},
             {"small: -1\n", 1, "small", "out of range"},
             {"level: 99999999999\n", 1, "level", "out of range"},
             {"speed: fast\n", 1, "speed", "expected a number, not 'fast'"},
             {"enabled: yes\n", 1, "enabled", "expected true or false"},
             {"currency: Euro\n", 1, "currency", "'Euro' is no reflect_test::Currency (one of Coins, Gems)"},
             {"offset: [1, 2]\n", 1, "offset", "expected a list of 3 numbers"},
             {"tint: red\n", 1, "tint", "expected a colour"},
             {"levels: 3\n", 1, "levels", "expected a list"},
             {"levels:\n  - 1\n  - x\n", 3, "levels[1]", "expected a whole number"},
             {"prices:\n  sword: {amount: lots}\n", 2, "prices.sword.amount", "expected a number"},
             {"caps: {Silver: 1}\n", 1, "caps.Silver", "'Silver' is no"},
             {"title: [a]\n", 1, "title", "expected a text"},
             {"reward: {coins: 5}\n", 1, "reward", "needs a 'type:' (one of CoinsReward, PerkReward)"},
             {"reward:\n  type: GemsReward\n", 2, "reward", "unknown type 'GemsReward'"},
             {"reward: {type: CoinsReward, perk: x}\n", 1, "reward.perk", "has no field 'perk'"},
             {"price: 5\n", 1, "price", "expected the fields of reflect_test::Price"},
             {"level: 1\nlevel: 2\n", 2, "level", "given twice"},
             {"level: [1\n", 2, "", ""},
         }) {
        SCOPED_TRACE(yaml);
        // Input that reads without an error would skip the catch block unnoticed, so it is
        // recorded as a failure. ADD_FAILURE does not abort, which lets the remaining cases run.
        try {
            ReadAs<Everything>(ParseYaml(yaml, "faulty.yaml"));
            ADD_FAILURE() << "no error";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), "faulty.yaml");
            EXPECT_EQ(error.Line(), line);
            EXPECT_EQ(error.Field(), field);
            EXPECT_NE(error.Message().find(message), std::string::npos) << error.what();
        }
    }
}

TEST(Reflect, EveryKindOfLineBreakReadsTheSameAndANulByteIsAnError) {
    for (const std::string lineBreak : {"\n", "\r\n", "\r"}) {
        // Printed in escaped form, since raw line breaks would be invisible in a failure message.
        SCOPED_TRACE(testing::PrintToString(lineBreak));
        // The text has no final line break, so the last list item must also be accepted at the end
        // of input.
        const auto value =
            ReadAs<Everything>(ParseYaml("level: 4" + lineBreak + "title: a" + lineBreak +
                                             "levels:" + lineBreak + "  - 1" + lineBreak + "  - 2",
                                         "breaks.yaml"));
        EXPECT_EQ(value.level, 4);
        EXPECT_EQ(value.title, "a");
        EXPECT_EQ(value.levels, (std::vector<int>{1, 2}));
        try {
            ParseYaml("level: 4" + lineBreak + "title: a" + lineBreak + "levels: [1", "breaks.yaml");
            ADD_FAILURE() << "no error";
        } catch (const AssetError& error) {
            // The unclosed list opens on the third line. Counting \r\n as two breaks, or missing a
            // lone \r, would shift this number.
            EXPECT_EQ(error.Line(), 3) << error.what();
        }
    }
    try {
        // The explicit length of 20 keeps the embedded NUL and what follows it; built from the
        // literal alone, the string would end after the 17 characters before the NUL.
        ParseYaml(std::string("level: 4\ntitle: a\0b\n", 20), "nul.yaml");
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.Line(), 2);
        EXPECT_NE(error.Message().find("NUL"), std::string::npos) << error.what();
    }
}

// Holds a reference to a scene object. A plain config file offers no scene to find `Panel/Button`
// in, so reading must fail on the field itself.
struct Holder {
    engine::Handle<engine::GameObject> target;
};
BOOST_DESCRIBE_STRUCT(Holder, (), (target))

TEST(Reflect, AReferenceOutsideASceneIsAnError) {
    try {
        ReadAs<Holder>(ParseYaml("target: Panel/Button\n", "config.yaml"));
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.Field(), "target");
        EXPECT_NE(error.Message().find("only be set in a scene or a template"), std::string::npos);
    }
}

}  // namespace reflect_test
