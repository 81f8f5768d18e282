/*
 * Checks the text form of the save record: what a fresh record looks like, that writing and
 * reading return an equal record, and how reading treats odd input. SerializeSave makes the text
 * and DeserializeSave fills a record from it; missing or null members leave the defaults, while
 * text of the wrong shape ends in a SaveLoadError. The last test sends damaged copies of a valid
 * text down the same path and accepts either outcome.
 */
#include "core/SaveGame/SaveSerializer.h"
#include "game/SaveGame/Save.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <random>
#include <string>

namespace {

using Json = nlohmann::ordered_json;
using game::Save;

// ordered_json keeps members in the order of the text, so the key checks below see the order in
// which they were written; plain nlohmann::json would sort them.
Json AsJson(const Save& save) { return Json::parse(core::SerializeSave(save)); }

TEST(SaveJson, ANewSaveHasEverySubRecordAndEmptyDictionariesInDeclarationOrder) {
    const Json json = AsJson(Save{});
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // Asserts rather than expects, because keys[6] below would read past the end of a shorter
    // list.
    ASSERT_EQ(keys.size(), 23u);
    EXPECT_EQ(keys.front(), "LastCommandID");
    EXPECT_EQ(keys[6], "PlayerWallet");
    EXPECT_EQ(keys.back(), "CampaignModeProgressionSave");
    EXPECT_EQ(json["PlayerWallet"], Json::parse(R"({"CurrencyAmounts":{"pairs":[]}})"));
    EXPECT_TRUE(json["AppleID"].is_null());
    EXPECT_EQ(json["AppleSave"]["Token"], "");
    EXPECT_EQ(json["HapticsSave"]["Enabled"], true);
    EXPECT_EQ(json["CampaignModeProgressionSave"]["MaxLevelIndexCompleted"], -1);
}

TEST(SaveJson, ARoundTripGivesBackAnEqualRecord) {
    Save save;
    // This value, 18446744073709551615, does not fit a double exactly, so it has to be written and
    // read as an integer.
    save.LastCommandID = std::numeric_limits<std::uint64_t>::max();
    save.Version = "1.0.0";
    save.PlayTimeInSeconds = 1234;
    // The sum is 0.30000000000000004, so a text rounded to 15 digits would come back as a
    // different double.
    save.PlayerWallet.CurrencyAmounts.Set("Coins", 0.1 + 0.2);
    save.PlayerWallet.CurrencyAmounts.Set("Gems", 1e300);
    save.TimersSave.Timers.Set("daily", {1700000000000, 86400000, true});
    save.UpgradesSave.Upgrades.Set("Speed", {2, 5, false});
    save.QuestSave.QuestGroups.Set("g", {7, std::vector<std::string>{"q1", "q2"}});
    save.ScheduleEventSave.Events.Set("e", {});
    save.GameSettingsSave.LanguageIdentifier = "de";
    save.AppleSave.Token = "secret";

    const std::string text = core::SerializeSave(save);
    const Save back = core::DeserializeSave<Save>(text);
    EXPECT_EQ(core::SerializeSave(back), text);
    EXPECT_EQ(back.LastCommandID, save.LastCommandID);
    EXPECT_EQ(back.PlayerWallet.CurrencyAmounts.At("Coins"), 0.1 + 0.2);
    EXPECT_EQ(back.TimersSave.Timers, save.TimersSave.Timers);
    EXPECT_EQ(back.QuestSave.QuestGroups, save.QuestSave.QuestGroups);
    EXPECT_EQ(back.ScheduleEventSave.Events.At("e").CurrentEventId, -1);
}

TEST(SaveJson, MissingAndNullMembersKeepTheirDefaults) {
    // Null stands here for a whole sub-record, a single value and a collection. The pair for f has
    // no value member and still yields an entry with defaults, and Count without pairs reads as
    // empty.
    const Save save = core::DeserializeSave<Save>(R"({
        "HapticsSave": null, "GameSettingsSave": {"MusicVolume": null, "ClickedButtons": null},
        "AppleID": null, "CloudUserID": "u1", "Unknown": {"deep": [1, 2]},
        "ScheduleEventSave": {"Events": {"pairs": [{"key": "e", "value": {}}, {"key": "f"}]}},
        "UsageLimitSave": {"Count": {}}})");
    EXPECT_TRUE(save.HapticsSave.Enabled);
    EXPECT_EQ(save.GameSettingsSave.MusicVolume, 100);
    EXPECT_EQ(save.GameSettingsSave.SfxVolume, 100);
    EXPECT_EQ(save.GameSettingsSave.ClickedButtons.Count(), 0);
    EXPECT_EQ(save.CampaignModeProgressionSave.MaxLevelIndexCompleted, -1);
    EXPECT_FALSE(save.AppleID.has_value());
    EXPECT_EQ(save.CloudUserID, "u1");
    EXPECT_EQ(save.ScheduleEventSave.Events.At("e").CurrentEventId, -1);
    EXPECT_EQ(save.ScheduleEventSave.Events.At("f").CurrentEventId, -1);
    EXPECT_EQ(save.UsageLimitSave.Count.Count(), 0);
}

TEST(SaveJson, AnAmountThatOverflowedOrIsNotANumberStillSavesAndLoads) {
    Save save;
    // JSON has no infinity or NaN. The infinities must return as the largest and lowest finite
    // doubles and NaN as 0, so the three need distinct texts.
    save.PlayerWallet.CurrencyAmounts.Set("Coins", std::numeric_limits<double>::infinity());
    save.PlayerWallet.CurrencyAmounts.Set("Gems", -std::numeric_limits<double>::infinity());
    save.PlayerWallet.CurrencyAmounts.Set("Stones", std::numeric_limits<double>::quiet_NaN());
    save.PlayerWallet.CurrencyAmounts.Set("Fine", 5.0);
    const Save back = core::DeserializeSave<Save>(core::SerializeSave(save));
    EXPECT_EQ(back.PlayerWallet.CurrencyAmounts.At("Coins"), std::numeric_limits<double>::max());
    EXPECT_EQ(back.PlayerWallet.CurrencyAmounts.At("Gems"), std::numeric_limits<double>::lowest());
    EXPECT_EQ(back.PlayerWallet.CurrencyAmounts.At("Stones"), 0.0);
    EXPECT_EQ(back.PlayerWallet.CurrencyAmounts.At("Fine"), 5.0);
    // A text written elsewhere with a null amount reads too.
    const Save other = core::DeserializeSave<Save>(
        R"({"PlayerWallet":{"CurrencyAmounts":{"pairs":[{"key":"Coins","value":null}]}}})");
    EXPECT_EQ(other.PlayerWallet.CurrencyAmounts.At("Coins"), 0.0);
}

TEST(SaveJson, TextsThatAreNotASaveAreRefusedWithoutQuotingThem) {
    // A hundred nested arrays are balanced JSON under a key the record does not have, and such a
    // key is otherwise skipped, so the depth is what gets this text refused.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // Among the cases, 3000000000 is above the 32-bit signed maximum of 2147483647, and 1e999 is
    // above the largest double. A pair without a key is refused, although one without a value is
    // read.
    for (const std::string& text : std::vector<std::string>{
             "", "[]", "\"text\"", "{", R"({"LastCommandID": -1})", R"({"LastCommandID": 1.5})",
             R"({"SessionTrackerSave": {"SessionCount": 3000000000}})",
             R"({"HapticsSave": {"Enabled": "yes"}})",
             R"({"PlayerWallet": {"CurrencyAmounts": {"pairs": [null]}}})",
             R"({"PlayerWallet": {"CurrencyAmounts": {"pairs": [{"value": 1}]}}})",
             R"({"PlayerWallet": {"CurrencyAmounts": {"pairs": {"key": "a"}}}})", R"({"PlayerWallet": 5})",
             R"({"PlayTimeInSeconds": 1e999})", R"({"AppleSave": {"Token": "hunter2", "Email": 5}} trailing)",
             "{\"x\":" + deep + "}"}) {
        SCOPED_TRACE(text.substr(0, 60));
        try {
            (void)core::DeserializeSave<Save>(text);
            ADD_FAILURE() << "read";
        } catch (const core::SaveLoadError& error) {
            // The message must not repeat the token, although the text holding it fails on both a
            // wrong type and trailing characters.
            EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos);
        }
    }
}

TEST(SaveJson, RandomMutationsOfAValidTextNeverCrash) {
    Save save;
    save.PlayerWallet.CurrencyAmounts.Set("Coins", 12.5);
    save.UpgradesSave.Upgrades.Set("Speed", {1, 2, true});
    save.QuestSave.QuestGroups.Set("g", {7, std::vector<std::string>{"q1"}});
    const std::string text = core::SerializeSave(save);
    // A fixed seed makes mt19937 give the same sequence each run, so a failing mutation can be
    // reproduced.
    std::mt19937 random(5);
    const std::string alphabet = "{}[]\":,0123456789.-enulltruefalse\\ ";
    int read = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string mutated = text;
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
            const auto at = random() % mutated.size();
            switch (random() % 3) {
                case 0:
                    mutated[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    mutated.erase(at, 1 + random() % 8);
                    break;
                default:
                    mutated.insert(at, 1, alphabet[random() % alphabet.size()]);
            }
            // An empty string would make the next random() % mutated.size() divide by zero.
            if (mutated.empty()) mutated.push_back('{');
        }
        try {
            (void)core::DeserializeSave<Save>(mutated);
            ++read;
        } catch (const core::SaveLoadError&) {
        }
    }
    EXPECT_GT(read, 0);  // some mutations stay valid saves
}

}  // namespace
