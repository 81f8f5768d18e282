/*
 * Plugs the game's string tables into the header's lookup template, which keeps the rules for
 * untranslated grades.
 */
#include "core/SharedKernel/Rarity.h"

#include "core/Localization/QuenbryLocalization.h"

namespace core::RarityExtensions {

std::string ToLocalizedString(Rarity rarity) {
    return ToLocalizedString(rarity, [](std::string_view key, std::string_view table) {
        return QuenbryLocalization::Get(key, table);
    });
}

}  // namespace core::RarityExtensions
