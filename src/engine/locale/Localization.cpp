/*
 * Answers text lookups by language, loading the shipped list and the string tables from YAML
 * assets the first time they are needed. Lookups reach LoadList through the selection code, then
 * go to FindTable, which keeps what it loads in `_tables` under "<code>/<table>". The selection is
 * an index into `_locales`, and index 0 doubles as the fallback. CheckAll loads the table files up
 * front, so mistakes in them surface together with misplaced files. The last two functions convert
 * a table and entry pair from and to asset data.
 */
#include "engine/locale/Localization.h"

#include "engine/assets/Assets.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

namespace engine {

using assets::AssetError;
using assets::DataNode;

namespace {

constexpr std::string_view ListFile = "locales/locales.yaml";

// A code that ICU cannot parse, or has no name for, serves as its own name, so the result is empty
// only for an empty code.
std::string EnglishName(const std::string& code) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(code, status);
    if (U_FAILURE(status) || locale.isBogus()) return code;
    icu::UnicodeString name;
    locale.getDisplayName(icu::Locale::getEnglish(), name);
    std::string text;
    name.toUTF8String(text);
    return text.empty() ? code : text;
}

std::string NativeName(const std::string& code) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(code, status);
    if (U_FAILURE(status) || locale.isBogus()) return code;
    icu::UnicodeString name;
    locale.getDisplayName(locale, name);
    // ICU gives many languages' own names in lower case, such as "español". The null iterator
    // makes ICU use its standard word breaks for the title-casing.
    name.toTitle(nullptr, icu::Locale::getDefault());
    std::string text;
    name.toUTF8String(text);
    return text.empty() ? code : text;
}

/// "en_US", "en-us" and "EN-US" are one code; compare them folded.
std::string Fold(std::string_view code) {
    std::string folded;
    // The cast matters: passing `std::tolower` a negative `char` is undefined behaviour.
    for (char c : code)
        folded += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// The part before the first hyphen, or the whole code without one: "pt-br" gives "pt", "de" gives
// "de". The view points into the argument, so the folded string must outlive it.
std::string_view Language(std::string_view folded) { return folded.substr(0, folded.find('-')); }

}  // namespace

Localization::Localization(Assets& assets) : _assets(assets) {}
Localization::~Localization() = default;

void Localization::LoadList() {
    if (_listed) return;
    // Set before the search, so a game without the list file does not look for it again on each
    // call.
    _listed = true;
    if (!_assets.Find(ListFile)) return;  // a game without texts
    const DataNode& document = _assets.Document(ListFile);
    assets::ReadContext context(&_assets);
    if (!document.IsMap() || !document.Find("locales"))
        context.Fail(document, "expected `locales:`, the list of shipped language codes");
    for (std::size_t i = 0; i < document.Size(); ++i)
        if (document.keys[i] != "locales")
            context.FailAt(document, document.keyLines[i],
                           fmt::format("unknown key '{}' (locales)", document.keys[i]));
    auto field = context.Field("locales");
    std::vector<std::string> codes;
    assets::Read(*document.Find("locales"), codes, context);
    for (const auto& code : codes) {
        // Codes are compared folded, so "en-US" and "en_us" count as the same language twice.
        // SelectLocale relies on this: at most one entry can match a code.
        for (const auto& known : _locales)
            if (Fold(known.code) == Fold(code))
                context.Fail(*document.Find("locales"), fmt::format("'{}' is listed twice", code));
        _locales.push_back({code, EnglishName(code), NativeName(code)});
    }
}

const std::vector<LocaleInfo>& Localization::AvailableLocales() {
    LoadList();
    return _locales;
}

const LocaleInfo* Localization::SelectedLocale() {
    // The default is chosen here on the first question, unless SelectLocale or SelectDefault ran
    // earlier.
    if (!_selectionMade) SelectDefault();
    return _selected ? &_locales[*_selected] : nullptr;
}

void Localization::SelectLocale(std::string_view code) {
    LoadList();
    // Set even when the code matches nothing; otherwise SelectedLocale would replace the empty
    // selection with the default.
    _selectionMade = true;
    _selected.reset();
    for (std::size_t i = 0; i < _locales.size(); ++i)
        if (Fold(_locales[i].code) == Fold(code)) _selected = i;
}

void Localization::SelectDefault(std::string_view systemLocale) {
    LoadList();
    _selectionMade = true;
    _selected.reset();
    std::string wanted = Fold(systemLocale);
    for (std::size_t i = 0; i < _locales.size() && !_selected; ++i)
        if (Fold(_locales[i].code) == wanted) _selected = i;
    // With `en, pt-BR` shipped and a system locale of "pt-PT", no whole code matches, but "pt"
    // equals "pt" and index 1 is taken. Among several variants of one language the first listed
    // wins. The folded temporary lives until the comparison ends, so the view into it stays valid.
    for (std::size_t i = 0; i < _locales.size() && !_selected; ++i)
        if (Language(Fold(_locales[i].code)) == Language(wanted)) _selected = i;
    if (!_selected && !_locales.empty()) _selected = 0;
}

std::string Localization::SystemLocale() {
    UErrorCode status = U_ZERO_ERROR;
    // The result is a language tag with hyphens, such as "en-US"; "en" stands in when ICU cannot
    // produce one.
    std::string tag = icu::Locale::getDefault().toLanguageTag<std::string>(status);
    return U_FAILURE(status) ? std::string("en") : tag;
}

std::string Localization::SystemLanguageName() {
    icu::UnicodeString name;
    icu::Locale::getDefault().getDisplayLanguage(icu::Locale::getEnglish(), name);
    std::string text;
    name.toUTF8String(text);
    return text;
}

// Returns null when the language has no such file. The pointer stays good while other tables load,
// because map nodes do not move and nothing erases them.
const Localization::Table* Localization::FindTable(std::size_t locale, std::string_view table) {
    std::string key = fmt::format("{}/{}", _locales[locale].code, table);
    auto found = _tables.find(key);
    if (found == _tables.end()) {
        std::optional<Table> loaded;
        std::string relative = fmt::format("locales/{}.yaml", key);
        if (_assets.Find(relative)) {
            assets::ReadContext context(&_assets);
            loaded.emplace();
            assets::Read(_assets.Document(relative), *loaded, context);
        }
        // A missing file is stored as an empty optional, so it is searched for once. If reading
        // throws, nothing is stored and the next call reads again.
        found = _tables.emplace(std::move(key), std::move(loaded)).first;
    }
    return found->second ? &*found->second : nullptr;
}

bool Localization::HasTable(std::string_view table) {
    LoadList();
    for (std::size_t i = 0; i < _locales.size(); ++i)
        if (FindTable(i, table)) return true;
    return false;
}

// The returned view points into the cached table, not into a copy.
std::optional<std::string_view> Localization::Lookup(std::string_view table, std::string_view key) {
    // Called for its effect: it loads the list and settles the selection before `_selected` is
    // read below.
    SelectedLocale();
    for (std::optional<std::size_t> locale :
         {_selected, _locales.empty() ? std::nullopt : std::optional<std::size_t>(0)}) {
        if (!locale) continue;
        if (const Table* found = FindTable(*locale, table))
            if (auto entry = found->find(key); entry != found->end()) return entry->second;
    }
    return std::nullopt;
}

bool Localization::HasEntry(std::string_view table, std::string_view key) {
    return Lookup(table, key).has_value();
}

std::string Localization::Get(std::string_view table, std::string_view key) {
    if (auto text = Lookup(table, key)) return std::string(*text);
    return fmt::format("No translation found for '{}' in {}", key, table);
}

std::size_t Localization::CheckAll() {
    LoadList();
    std::size_t files = _assets.Find(ListFile) ? 1 : 0;
    for (const auto& name : _assets.List("locales", ".yaml")) {
        // The list itself sits in the same folder and is already counted above.
        if (name == "locales") continue;
        auto slash = name.find('/');
        auto code = name.substr(0, slash);
        // The folder must spell the code exactly as the list does, since FindTable builds its path
        // from the listed spelling.
        auto known = std::find_if(_locales.begin(), _locales.end(),
                                  [&](const LocaleInfo& locale) { return locale.code == code; });
        // "en/Main" passes when "en" is listed. "Main" has no folder, and "en/menus/Main" is one
        // level too deep.
        if (slash == std::string::npos || name.find('/', slash + 1) != std::string::npos ||
            known == _locales.end())
            throw AssetError(
                fmt::format("locales/{}.yaml", name), 0, "",
                "a string table belongs in locales/<code>/<table>.yaml, for a code listed in locales.yaml");
        // The result is not needed; the call reads the file, so a malformed table is reported
        // here, and leaves it cached.
        FindTable(static_cast<std::size_t>(known - _locales.begin()), name.substr(slash + 1));
        ++files;
    }
    return files;
}

// Accepts a map with both keys or the slash form, and leaves the same pair of strings for either.
void ReadAsset(const DataNode& node, LocalizedString& value, assets::ReadContext& context) {
    if (node.IsMap()) {
        for (std::size_t i = 0; i < node.Size(); ++i) {
            auto field = context.Field(node.keys[i]);
            if (node.keys[i] == "table") {
                value.table = assets::ReadString(node.items[i], context);
            } else if (node.keys[i] == "entry") {
                value.entry = assets::ReadString(node.items[i], context);
            } else {
                context.FailAt(node, node.keyLines[i],
                               fmt::format("unknown key '{}' (table, entry)", node.keys[i]));
            }
        }
        if (value.table.empty() || value.entry.empty())
            context.Fail(node, "a localised text needs a table and an entry");
        return;
    }
    std::string_view text = assets::ReadScalarText(node, context, "a localised text: Table/ENTRY");
    auto slash = text.find('/');
    // Both sides must have text: "/PLAY" and "Main/" are refused. The split is at the first slash,
    // so "Main/a/b" means entry "a/b" of table "Main".
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size())
        context.Fail(node, fmt::format("expected a localised text as Table/ENTRY, not '{}'", text));
    value.table = std::string(text.substr(0, slash));
    value.entry = std::string(text.substr(slash + 1));
}

// Writes the slash form even for a value that was read from a map.
DataNode WriteAsset(const LocalizedString& value) {
    return DataNode::Scalar(fmt::format("{}/{}", value.table, value.entry));
}

}  // namespace engine
