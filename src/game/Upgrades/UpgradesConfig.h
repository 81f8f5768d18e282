#pragma once

// The upgrades' table, read from its sheet.

#include "core/ExcelImporter/SheetColumns.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Sheet.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game {

/// The columns of the upgrade sheet: one row per upgrade and level.
struct UpgradesConfig_Upgrades {
    std::vector<std::string> id;
    std::vector<int> level;  // informative: a row's level is its position among the rows of its id
    std::vector<double> effect;
    std::vector<double> temporary_cost;
    std::vector<double> permanent_cost;
};
BOOST_DESCRIBE_STRUCT(UpgradesConfig_Upgrades, (), (id, level, effect, temporary_cost, permanent_cost))

/// The designer's upgrades, built from the sheet when the configuration loads. An id's rows need not
/// be adjacent: they form its levels in sheet order, the first row being level 0. Upgrades keep the
/// order in which their ids first appear; every price is in coins.
class UpgradesConfig final : public core::IUpgradesConfigurations, public core::ExcelParserAbstract {
public:
    const std::vector<std::shared_ptr<core::Upgrade>>& GetUpgrades() const override { return _upgrades; }

    /// Builds the upgrades from the sheet's columns.
    void ParseData() override;

    engine::Sheet<UpgradesConfig_Upgrades> Sheet;

private:
    std::vector<std::shared_ptr<core::Upgrade>> _upgrades;

    BOOST_DESCRIBE_CLASS(UpgradesConfig, (core::IUpgradesConfigurations, core::ExcelParserAbstract), (Sheet),
                         (), ())
};

}  // namespace game
