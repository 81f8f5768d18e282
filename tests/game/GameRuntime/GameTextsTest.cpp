// Every word a player reads comes from table "Main", in every language the game offers: the
// fixed labels of the templates through their localising component, and the texts the code
// composes through the keys it names.
#include "core/Localization/QuenbryLocalizeStringEvent.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataNode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path Shipped = RAILHEAD_SOURCE_ASSETS;
const fs::path Extra = fs::path(RAILHEAD_TEST_DATA) / "all_features";
const fs::path Sources = Shipped.parent_path() / "src";

using Table = std::map<std::string, std::string>;

/// Each shipped language's table "Main", read straight from its file so that the fallback to
/// English cannot hide a missing entry.
std::map<std::string, Table> Tables() {
    std::map<std::string, Table> tables;
    for (const auto& folder : fs::directory_iterator(Shipped / "locales")) {
        if (!folder.is_directory()) continue;
        auto node = engine::assets::ParseYamlFile((folder.path() / "Main.yaml").string());
        Table& table = tables[folder.path().filename().string()];
        for (std::size_t i = 0; i < node.keys.size(); ++i) table[node.keys[i]] = node.items[i].scalar;
    }
    return tables;
}

/// A text a player reads as words: two letters or more. Digits, signs and a lone glyph such as
/// the "x" of a counter or the "X" of a close button are not translated.
bool IsWords(const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }) >= 2;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

/// The path of an object inside its template, for messages.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (auto* at = object.Parent(); at; at = at->Parent()) path = at->Name() + "/" + path;
    return path;
}

/// Builds every template of the catalogue, wakes none of them, and checks each text: words
/// need a localising component with a key that every language has.
void CheckTemplates(engine::Assets& assets, const std::map<std::string, Table>& tables) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    auto hold = world.HoldWake();
    auto& scene = world.CreateScene("Texts");
    for (const auto& name : assets.List("templates", ".yaml")) {
        SCOPED_TRACE(name);
        auto& root = assets.Instantiate(name, scene);
        std::map<const engine::ui::Text*, std::string> keys;
        for (auto* localize : root.GetComponentsInChildren<core::QuenbryLocalizeStringEvent>(true)) {
            const engine::ui::Text* text = localize->_text.Get();
            if (!text) text = localize->Owner().GetComponent<engine::ui::Text>();
            EXPECT_NE(text, nullptr) << PathOf(localize->Owner()) << " localises no text";
            EXPECT_TRUE(localize->_key.table.empty() || localize->_key.table == "Main")
                << PathOf(localize->Owner());
            for (const auto& [language, table] : tables)
                EXPECT_TRUE(table.contains(localize->_key.entry))
                    << PathOf(localize->Owner()) << ": " << localize->_key.entry << " missing in "
                    << language;
            if (text) keys[text] = localize->_key.entry;
        }
        for (auto* text : root.GetComponentsInChildren<engine::ui::Text>(true)) {
            if (!IsWords(text->text)) continue;
            EXPECT_TRUE(keys.contains(text))
                << PathOf(text->Owner()) << " reads \"" << text->text << "\" in every language";
        }
        root.Destroy();
    }
}

TEST(GameTexts, EveryWordOfATemplateComesFromTheTableInEveryLanguage) {
    const auto tables = Tables();
    ASSERT_GE(tables.size(), 4u);
    {
        SCOPED_TRACE("shipped");
        engine::Assets shipped;
        CheckTemplates(shipped, tables);
    }
    {
        SCOPED_TRACE("all features");
        engine::Assets extra({Extra});
        CheckTemplates(extra, tables);
    }
}

TEST(GameTexts, EveryKeyTheCodeAndTheDataNameIsInEveryLanguage) {
    // Keys are written in capitals with underscores, the one place such names appear in quotes
    // in the game's own code and as values in its data.
    const std::regex quotedKey(R"re("([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)")re");
    const std::regex dataKey(R"re(\b([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)\b)re");
    std::map<std::string, std::string> named;  // key, where it was first seen
    auto scan = [&](const fs::path& folder, const std::regex& pattern, std::set<std::string> extensions) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !extensions.contains(entry.path().extension().string())) continue;
            if (entry.path().string().find("/locales/") != std::string::npos) continue;
            const std::string text = Read(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
                named.emplace((*it)[1], entry.path().lexically_relative(Shipped.parent_path()).string());
        }
    };
    scan(Sources / "core", quotedKey, {".h", ".cpp"});
    scan(Sources / "game", quotedKey, {".h", ".cpp"});
    scan(Shipped, dataKey, {".yaml"});
    scan(Extra, dataKey, {".yaml"});
    ASSERT_TRUE(named.contains("GENERIC_STAGE")) << "the scan reads the code";
    ASSERT_TRUE(named.contains("NOTIFICATION_24H_TITLE")) << "and the data";
    for (const auto& [language, table] : Tables())
        for (const auto& [key, where] : named)
            EXPECT_TRUE(table.contains(key)) << key << " (" << where << ") missing in " << language;
}

TEST(GameTexts, TranslationsKeepThePlaceholdersOfTheEnglishText) {
    const auto tables = Tables();
    const std::regex placeholder(R"(\{\d+\})");
    auto placeholders = [&](const std::string& text) {
        std::multiset<std::string> found;
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
            found.insert(it->str());
        return found;
    };
    const Table& english = tables.at("en");
    for (const auto& [language, table] : tables)
        for (const auto& [key, text] : table) {
            auto source = english.find(key);
            if (source == english.end()) continue;
            EXPECT_EQ(placeholders(text), placeholders(source->second))
                << language << " " << key << ": " << text;
        }
}

}  // namespace
