#pragma once

// The perks' table, read from its sheet.

#include "core/ExcelImporter/SheetColumns.h"
#include "engine/assets/Sheet.h"
#include "game/GameplayPerks/PerkData.h"
#include "game/GameplayPerks/PerksSheets.h"

#include <boost/describe/class.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

namespace game {

/// The perk table and the draw of a perk choice.
class IPerkConfig {
public:
    virtual ~IPerkConfig() = default;
    /// Perks of `count` distinct groups (fewer when the table has fewer groups), the guaranteed group
    /// first when the table has it, each picked uniformly within its group.
    virtual std::vector<const PerkData*> GetRandomPerks(int count, engine::Random& random) const = 0;
    /// Null, with an error line, for an id the table does not hold.
    virtual const PerkData* GetPerkById(std::string_view id) const = 0;
};

/// The designer's perks, built from the sheet "PerksConfig_Perks" when the configuration loads. The
/// first row of an id is the perk of that id; every row joins its group's list.
class CampaignPerkConfig final : public IPerkConfig, public core::ExcelParserAbstract {
public:
    std::vector<const PerkData*> GetRandomPerks(int count, engine::Random& random) const override;
    const PerkData* GetPerkById(std::string_view id) const override;

    void ParseData() override;

    /// Groups in the order they first appear, each with its perks in table order.
    const std::vector<std::pair<std::string, std::vector<const PerkData*>>>& PerksDataByGroup() const {
        return _byGroup;
    }

    engine::Sheet<PerksConfig_Perks> Sheet;
    std::string GuaranteedPerkGroup = "RailPiece";  // offered in every draw

private:
    std::vector<std::unique_ptr<PerkData>> _rows;
    std::map<std::string, const PerkData*, std::less<>> _byId;
    std::vector<std::pair<std::string, std::vector<const PerkData*>>> _byGroup;

    BOOST_DESCRIBE_CLASS(CampaignPerkConfig, (IPerkConfig, core::ExcelParserAbstract),
                         (Sheet, GuaranteedPerkGroup), (), ())
};

}  // namespace game
