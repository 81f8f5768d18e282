/*
 * Finds how an upgrade is shown and builds its localised texts from the string table. The full
 * title is built on the short one, so the translated title itself serves as the format pattern.
 */
#include "game/Upgrades/UpgradesViewConfig.h"

#include "core/Localization/QuenbryLocalization.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

RAILHEAD_CONFIG(game::UpgradesViewConfig);

namespace game {

namespace {
constexpr std::string_view MainTable = core::QuenbryLocalization::DefaultTable;
}

std::string UpgradeViewData::GetShortTitle() const {
    return core::QuenbryLocalization::Get(Title, MainTable);
}

std::string UpgradeViewData::GetShortDescription() const {
    return core::QuenbryLocalization::Get(ShortDescription, MainTable);
}

std::string UpgradeViewData::GetFullTitle() const {
    std::string title = GetShortTitle();
    // Without a postfix the title skips formatting, so braces in it stay as written.
    if (TitlePostfix.empty()) return title;
    fmt::dynamic_format_arg_store<fmt::format_context> argument;
    argument.push_back(TitlePostfix);
    // The pattern is known only at run time, so a malformed one, such as a title with a lone
    // brace, throws here and the unfilled title is shown. A title without {0} is no error: the
    // argument goes unused.
    try {
        return fmt::vformat(title, argument);
    } catch (const fmt::format_error&) {
        engine::log::Error("[Upgrades] The title of {} is not a pattern for its postfix", Key);
        return title;
    }
}

const UpgradeViewData& UpgradesViewConfig::GetViewData(std::string_view upgradeKey) const {
    auto found = std::ranges::find(UpgradesViewData, upgradeKey, &UpgradeViewData::Key);
    if (found == UpgradesViewData.end())
        throw std::out_of_range("no upgrade view data for " + std::string(upgradeKey));
    return *found;
}

}  // namespace game
