/*
 * Computes each campaign stat from upgrade effects, perk sums and base values. A shared base class
 * looks up the upgrades once, subscribes to the sources named by the trigger bits and recomputes
 * on their signals; the concrete types supply their keys, triggers and formula. A formula can read
 * just the upgrades whose keys its constructor passed, and its triggers must cover the upgrades
 * and perks it reads, or the cached value goes stale.
 */
#include "game/StatsAggregators/CampaignStatAggregators.h"

#include "game/Stats/StatsHelpers.h"

#include <numeric>

namespace game {

namespace {
/// A whole-percent bonus as a factor.
double Percent(double value) { return 1.0 + value / 100.0; }
}  // namespace

CampaignStatAggregator::CampaignStatAggregator(const CampaignStatSources& sources,
                                               std::vector<std::string> upgradeKeys, int triggers)
    : _sources(sources), _upgradeKeys(std::move(upgradeKeys)), _triggers(triggers) {}

StatAggregator& CampaignStatAggregator::Initialize() {
    // An upgrade that is not found keeps a null entry, so both vectors stay aligned by index;
    // clearing first keeps that true if this runs again.
    _upgrades.clear();
    for (const std::string& key : _upgradeKeys) _upgrades.push_back(_sources.Upgrades.GetUpgrade(key));
    if (_triggers & OnUpgrades)
        Disposable().Add(StatsHelpers::SubscribeOnUpgradesChange(
            _sources.UpgradesEvents, [this] { Recompute(); }, _upgradeKeys));
    if (_triggers & OnPerks)
        _sources.PerkEvents.OnPerkSelectionFinished().Subscribe(Disposable(), [this] { Recompute(); });
    if (_triggers & OnSpeedProgression)
        _sources.Speed.GetSpeedProgressionUpdate().Subscribe(Disposable(), [this] { Recompute(); });
    // The first result is compared with a cached 0, so a RailPieceCount without perks starts
    // silently while a factor of 1 is announced.
    Recompute();
    return *this;
}

// Asks the upgrade for its effect anew on each call; only the pointer is kept from initialisation.
// The second bound covers calls before that, when no pointer has been fetched: they yield 0, as
// does a key this stat did not declare.
double CampaignStatAggregator::Upgrade(std::string_view key) const {
    for (std::size_t i = 0; i < _upgradeKeys.size() && i < _upgrades.size(); ++i)
        if (_upgradeKeys[i] == key) return _upgrades[i] ? _upgrades[i]->GetTotalUpgradeEffect() : 0.0;
    return 0.0;
}

double CampaignStatAggregator::Perks(std::string_view statId) const {
    const std::vector<double> values = _sources.Perks.GetPerkStats(statId);
    return std::accumulate(values.begin(), values.end(), 0.0);
}

MiningWorkerCount::MiningWorkerCount(const CampaignStatSources& sources)
    : CampaignStatAggregator(sources, {}, OnPerks) {}
double MiningWorkerCount::Compute() const {
    return Perks(PerkStatId::WorkerCount) + _sources.Mining.MinerCount();
}

MiningWorkerMoveSpeed::MiningWorkerMoveSpeed(const CampaignStatSources& sources)
    : CampaignStatAggregator(sources, {"WorkerMovementSpeed"}, OnUpgrades | OnPerks) {}
// The upgrade adds to the base before the perk percentage multiplies: base 3, upgrade 1 and perks
// 20 give 1.2 * 4 = 4.8. The next two stats follow the same pattern.
double MiningWorkerMoveSpeed::Compute() const {
    return Percent(Perks(PerkStatId::WorkerMoveSpeed)) *
           (Upgrade("WorkerMovementSpeed") + _sources.Mining.MinerMoveSpeed());
}

MiningWorkerMineSpeed::MiningWorkerMineSpeed(const CampaignStatSources& sources)
    : CampaignStatAggregator(sources, {"WorkerMiningSpeed"}, OnUpgrades | OnPerks) {}
double MiningWorkerMineSpeed::Compute() const {
    return Percent(Perks(PerkStatId::WorkerMineSpeed)) *
           (Upgrade("WorkerMiningSpeed") + _sources.Mining.MineSpeed());
}

MiningWorkerMineCapacity::MiningWorkerMineCapacity(const CampaignStatSources& sources)
    : CampaignStatAggregator(sources, {"WorkerCarryingCapacity"}, OnUpgrades | OnPerks) {}
double MiningWorkerMineCapacity::Compute() const {
    return Percent(Perks(PerkStatId::WorkerMineCapacity)) *
           (Upgrade("WorkerCarryingCapacity") + _sources.Mining.MinerCapacity());
}

RailPieceCount::RailPieceCount(const CampaignStatSources& sources)
    : CampaignStatAggregator(sources, {}, OnPerks) {}
double RailPieceCount::Compute() const { return Perks(PerkStatId::RailPiece); }

TrainSpeed::TrainSpeed(const CampaignStatSources& sources)
    : CampaignStatAggregator(sources, {"TrainSpeedReduction", "TrainAccelerationReduction"},
                             OnUpgrades | OnPerks | OnSpeedProgression) {}
// Reductions divide, so one of 100 halves its part. With base speed 10 and a speed reduction of 25
// the start is 10 / 1.25 = 8; acceleration 6 becomes 0.1 and, at progression 30 without an
// acceleration reduction, adds 3; a perk sum of 10 then slows the whole to 11 / 1.1 = 10.
double TrainSpeed::Compute() const {
    constexpr double SecondsPerMinute = 60.0;  // the stage's acceleration is given per minute
    const IRailVehicleSpeedService& speed = _sources.Speed;
    const double start = speed.GetBaseSpeed() / Percent(Upgrade("TrainSpeedReduction"));
    const double growth = speed.GetBaseAccel() / SecondsPerMinute /
                          Percent(Upgrade("TrainAccelerationReduction")) *
                          static_cast<double>(speed.GetSpeedProgression());
    return (start + growth) / Percent(Perks(PerkStatId::TrainBreak));
}

RailVehiclePassiveExp::RailVehiclePassiveExp(const CampaignStatSources& sources)
    : CampaignStatAggregator(sources, {"TrainPassiveExp"}, OnUpgrades | OnPerks) {}
// The upgrade is the base here, so without its effect the result is 0 whatever the perks add.
double RailVehiclePassiveExp::Compute() const {
    return Upgrade("TrainPassiveExp") * Percent(Perks(PerkStatId::TrainPassiveExp));
}

MiningResourceConversion::MiningResourceConversion(const CampaignStatSources& sources)
    : CampaignStatAggregator(sources, {"ResourceConversion_01"}, OnUpgrades) {}
double MiningResourceConversion::Compute() const { return Percent(Upgrade("ResourceConversion_01")); }

PerkCostReduction::PerkCostReduction(const CampaignStatSources& sources)
    : CampaignStatAggregator(sources, {"PerkCostReduction"}, OnUpgrades) {}
double PerkCostReduction::Compute() const { return Percent(Upgrade("PerkCostReduction")); }

}  // namespace game
