/*
 * Looks up a currency's display data by type and resolves its name through the localisation table.
 */
#include "game/PlayerWallet/CurrencyViewConfig.h"

#include "core/Development/CrashlyticsHelper.h"
#include "core/Localization/QuenbryLocalization.h"
#include "engine/assets/Assets.h"

RAILHEAD_CONFIG(game::CurrencyViewConfig);

namespace game {

std::string CurrencyViewData::GetName() const {
    if (core::QuenbryLocalization::KeyExists(Name, "Main"))
        return core::QuenbryLocalization::Get(Name, "Main");
    return Name;
}

const CurrencyViewData* CurrencyViewConfig::GetCurrencyViewData(std::string_view currencyType) const {
    // The map's transparent comparator lets the view be searched for without building a string.
    // The returned pointer refers into the map, so it lasts only as long as the entry.
    auto found = _currencyViewData.find(currencyType);
    if (found != _currencyViewData.end()) return &found->second;
    core::CrashlyticsHelper::LogException("CurrencyViewData for " + std::string(currencyType) + " not found");
    return nullptr;
}

}  // namespace game
