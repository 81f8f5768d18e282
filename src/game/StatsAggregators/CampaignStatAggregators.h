#pragma once

// How a run's live stat is made from upgrades, perks and base values.

#include "core/Upgrades/IUpgradesService.h"
#include "game/GameplayPerks/IPerkEvents.h"
#include "game/GameplayPerks/IPerkService.h"
#include "game/RailVehicles/IRailVehicleSpeedService.h"
#include "game/Stats/StatAggregator.h"
#include "game/Workers/IBaseMiningStatConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Everything the campaign's aggregators read.
struct CampaignStatSources {
    core::IUpgradesService& Upgrades;
    core::IUpgradesEvents& UpgradesEvents;
    const IBaseMiningStatConfig& Mining;
    IPerkEvents& PerkEvents;
    const IPerkService& Perks;
    IRailVehicleSpeedService& Speed;
};

/// The common shape of the campaign's aggregators: they read upgrade effects by key (a key missing
/// from the configuration counts 0, after the upgrades' own error line), the sum of a perk stat over
/// the chosen perks, and recompute on the changes of exactly what they read.
class CampaignStatAggregator : public StatAggregator {
public:
    StatAggregator& Initialize() override;

protected:
    enum Trigger { OnUpgrades = 1, OnPerks = 2, OnSpeedProgression = 4 };
    CampaignStatAggregator(const CampaignStatSources& sources, std::vector<std::string> upgradeKeys,
                           int triggers);

    /// U(k): the effect of the upgrade at its total level.
    double Upgrade(std::string_view key) const;
    /// P(s): the sum of the chosen perks' values of stat s.
    double Perks(std::string_view statId) const;

    const CampaignStatSources& _sources;

private:
    std::vector<std::string> _upgradeKeys;
    std::vector<const core::Upgrade*> _upgrades;  // looked up once, at initialisation
    int _triggers;
};

#define RAILHEAD_CAMPAIGN_STAT(Name, Source)                          \
    class Name final : public CampaignStatAggregator {                \
    public:                                                           \
        explicit Name(const CampaignStatSources& sources);            \
        std::string_view SourceId() const override { return Source; } \
                                                                      \
    protected:                                                        \
        double Compute() const override;                              \
    };

RAILHEAD_CAMPAIGN_STAT(MiningWorkerCount, "MiningWorkerCount")
RAILHEAD_CAMPAIGN_STAT(MiningWorkerMoveSpeed, "MiningWorkerMoveSpeed")
RAILHEAD_CAMPAIGN_STAT(MiningWorkerMineSpeed, "MiningWorkerMineSpeed")
RAILHEAD_CAMPAIGN_STAT(MiningWorkerMineCapacity, "MiningWorkerMineCapacity")
RAILHEAD_CAMPAIGN_STAT(RailPieceCount, "RailPieceCount")
RAILHEAD_CAMPAIGN_STAT(TrainSpeed, "TrainSpeed")
RAILHEAD_CAMPAIGN_STAT(RailVehiclePassiveExp, "RailVehiclePassiveExp")
RAILHEAD_CAMPAIGN_STAT(MiningResourceConversion, "MiningResourceConversion")
RAILHEAD_CAMPAIGN_STAT(PerkCostReduction, "PerkCostReduction")

#undef RAILHEAD_CAMPAIGN_STAT

}  // namespace game
