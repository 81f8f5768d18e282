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
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// A key is written in capitals and digits with single underscores between its parts, such as
// "PAUSE_TITLE". (Scanned by hand: the standard regular expressions trip a false warning of the
// compiler under the sanitizers.)
bool IsKey(std::string_view word) {
    if (word.empty() || word.front() < 'A' || word.front() > 'Z' || word.back() == '_') return false;
    bool parts = false;
    char previous = 0;
    for (const char c : word) {
        if (c == '_') {
            if (previous == '_') return false;
            parts = true;
        } else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
        previous = c;
    }
    return parts;
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// Every whole word of `text` that is a key; with `quotedOnly`, only those that stand alone in
/// double quotes, as code names them.
std::vector<std::string> KeysIn(const std::string& text, bool quotedOnly) {
    std::vector<std::string> keys;
    for (std::size_t begin = 0; begin < text.size();) {
        if (!IsWordCharacter(text[begin])) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        while (end < text.size() && IsWordCharacter(text[end])) ++end;
        const std::string_view word(text.data() + begin, end - begin);
        const bool quoted = begin > 0 && text[begin - 1] == '"' && end < text.size() && text[end] == '"';
        if (IsKey(word) && (quoted || !quotedOnly)) keys.emplace_back(word);
        begin = end;
    }
    return keys;
}

/// The `{0}`, `{1}` places of a text.
std::multiset<std::string> PlaceholdersIn(const std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t close = open + 1;
        while (close < text.size() && std::isdigit(static_cast<unsigned char>(text[close]))) ++close;
        if (close > open + 1 && close < text.size() && text[close] == '}')
            found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

TEST(GameTexts, EveryKeyTheCodeAndTheDataNameIsInEveryLanguage) {
    // Keys are written in capitals with underscores, the one place such names appear in quotes
    // in the game's own code and as values in its data.
    std::map<std::string, std::string> named;  // key, where it was first seen
    auto scan = [&](const fs::path& folder, bool quotedOnly, std::set<std::string> extensions) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !extensions.contains(entry.path().extension().string())) continue;
            if (entry.path().string().find("/locales/") != std::string::npos) continue;
            const std::string text = Read(entry.path());
            for (auto& key : KeysIn(text, quotedOnly))
                named.emplace(std::move(key),
                              entry.path().lexically_relative(Shipped.parent_path()).string());
        }
    };
    scan(Sources / "core", true, {".h", ".cpp"});
    scan(Sources / "game", true, {".h", ".cpp"});
    scan(Sources / "platform", true, {".h", ".cpp"});  // the local video card
    scan(Shipped, false, {".yaml"});
    scan(Extra, false, {".yaml"});
    ASSERT_TRUE(named.contains("GENERIC_STAGE")) << "the scan reads the code";
    ASSERT_TRUE(named.contains("LOCAL_VIDEO_CAPTION")) << "the devices' code too";
    ASSERT_TRUE(named.contains("NOTIFICATION_24H_TITLE")) << "and the data";
    for (const auto& [language, table] : Tables())
        for (const auto& [key, where] : named)
            EXPECT_TRUE(table.contains(key)) << key << " (" << where << ") missing in " << language;
}

TEST(GameTexts, TranslationsKeepThePlaceholdersOfTheEnglishText) {
    const auto tables = Tables();
    const Table& english = tables.at("en");
    for (const auto& [language, table] : tables)
        for (const auto& [key, text] : table) {
            auto source = english.find(key);
            if (source == english.end()) continue;
            EXPECT_EQ(PlaceholdersIn(text), PlaceholdersIn(source->second))
                << language << " " << key << ": " << text;
        }
}

}  // namespace
