/*
 * Reads texts from the current catalogue's string tables and checks whether entries exist. Only
 * the lookup with a fallback first asks whether a catalogue is available.
 */
#include "core/Localization/QuenbryLocalization.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

namespace core::QuenbryLocalization {
namespace {

engine::Localization& Strings() { return engine::resources::Current().Strings(); }

}  // namespace

std::string Get(std::string_view entryKey, std::string_view table) { return Strings().Get(table, entryKey); }

std::string GetOr(std::string_view entryKey, std::string_view fallback) {
    // Availability must be tested first: the short circuit keeps the tables from being fetched
    // without a catalogue.
    if (!engine::resources::Available() || !Strings().HasEntry(DefaultTable, entryKey))
        return std::string(fallback);
    return Strings().Get(DefaultTable, entryKey);
}

bool KeyExists(std::string_view key, std::string_view table) {
    // Returning here means a missing table logs one warning, without a second about the key.
    if (!Strings().HasTable(table)) {
        engine::log::Warning("Table '{}' not found.", table);
        return false;
    }
    if (Strings().HasEntry(table, key)) return true;
    engine::log::Warning("Key '{}' not found in table '{}'.", key, table);
    return false;
}

bool KeyExists(const engine::LocalizedString& key, std::string_view table) {
    return KeyExists(key.entry, table);
}

}  // namespace core::QuenbryLocalization
