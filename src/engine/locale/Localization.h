#pragma once

// String tables by language, the shipped languages and the selected one.

#include "engine/assets/DataNode.h"
#include "engine/assets/Reflect.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;

/// A language the game ships: its code ("en", "pt-BR"), its name in English from the culture data
/// ("English", "Portuguese (Brazil)") and its name in itself, title-cased by the rules of the
/// device's culture ("Español", "Português (Brasil)"), as a player picking a language reads it.
struct LocaleInfo {
    std::string code;
    std::string name;
    std::string nativeName;
};

/// The game's string tables. `locales/locales.yaml` lists the shipped languages in the order the
/// game offers them (`locales: [en, de]`); the first is the fallback. Each table of a language
/// is `locales/<code>/<table>.yaml`, a map from key to text. A text missing in the selected
/// language comes from the fallback; one missing in both reads as a marker naming key and table,
/// so that it stands out on screen.
///
/// A locale is selected by code; a code no shipped language has selects none, and texts then
/// come from the fallback. Tables load on first use. Main thread only.
class Localization {
public:
    explicit Localization(Assets& assets);
    ~Localization();

    const std::vector<LocaleInfo>& AvailableLocales();
    /// The selected locale, or null when none is.
    const LocaleInfo* SelectedLocale();
    void SelectLocale(std::string_view code);
    /// The choice made when the game makes none: the system's language when it is shipped (the
    /// whole code first, then the language alone), else the first shipped language.
    void SelectDefault(std::string_view systemLocale = SystemLocale());
    /// The process's locale, as the culture data sees it ("en_US").
    static std::string SystemLocale();
    /// The process's language by its English name ("English", "Portuguese"), as a device names
    /// the language it is set to.
    static std::string SystemLanguageName();

    /// True when some language has the table.
    bool HasTable(std::string_view table);
    /// True when the selected language (or the fallback) has the entry.
    bool HasEntry(std::string_view table, std::string_view key);
    /// The text of `key` in `table`: selected language, then fallback, then the missing marker.
    std::string Get(std::string_view table, std::string_view key);

    /// Reads every table of every language; returns the number of files.
    std::size_t CheckAll();

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    void LoadList();
    const Table* FindTable(std::size_t locale, std::string_view table);
    std::optional<std::string_view> Lookup(std::string_view table, std::string_view key);

    Assets& _assets;
    bool _listed = false;
    std::vector<LocaleInfo> _locales;
    std::optional<std::size_t> _selected;
    bool _selectionMade = false;
    std::map<std::string, std::optional<Table>, std::less<>> _tables;  // "<code>/<table>"
};

/// A text chosen in data: a table and an entry. Written `Main/PLAY_BUTTON`, or as
/// `{table: Main, entry: PLAY_BUTTON}`.
struct LocalizedString {
    std::string table;
    std::string entry;

    bool Empty() const { return entry.empty(); }
};

void ReadAsset(const assets::DataNode& node, LocalizedString& value, assets::ReadContext& context);
assets::DataNode WriteAsset(const LocalizedString& value);

}  // namespace engine
