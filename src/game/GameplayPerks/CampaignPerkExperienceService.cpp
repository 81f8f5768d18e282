/*
 * Turns two sources, a timed passive gain and the stones in the wallet, into perk experience, and
 * each rise in level into perk selections. Initialize fetches the stats and subscribes; both
 * sources then meet in UpdateExperience, which recomputes the total, publishes the bar's state and
 * compares the level with the last one seen. All subscriptions share one lifetime, which ends at
 * the run's outcome or in Dispose, whichever comes first.
 */
#include "game/GameplayPerks/CampaignPerkExperienceService.h"

#include "core/PlayerWallet/CurrencyType.h"
#include "engine/tasks/Time.h"

#include <cmath>

namespace game {

namespace {
constexpr std::string_view Stones = core::CurrencyName(core::CurrencyType::Stones);
}

CampaignPerkExperienceService::CampaignPerkExperienceService(
    IPerkExperienceConfig& config, IProgressionService& progression, IProgressionEvents& progressionEvents,
    IStatsAggregatorsService& stats, core::IPlayerWalletService& wallet,
    core::IPlayerWalletEvents& walletEvents, IPerkService& perks, IPerkEvents& events, engine::Time& time)
    : _config(config),
      _progression(progression),
      _progressionEvents(progressionEvents),
      _stats(stats),
      _wallet(wallet),
      _walletEvents(walletEvents),
      _perks(perks),
      _events(events),
      _time(time) {}

void CampaignPerkExperienceService::Initialize() {
    // The aggregators are fetched once, but their cached values are read again at each use, so a
    // stat that changes during the run takes effect at the next update.
    _passive = _stats.GetStat(StatAggregatorId::PassivePerkExp);
    _conversion = _stats.GetStat(StatAggregatorId::MiningResourceConversion);
    _reduction = _stats.GetStat(StatAggregatorId::PerkCostReduction);

    // Of a frame's additions only the last counts, and only when it is of stones: the experience is
    // read from the balance, so one update a frame sees all of them.
    _walletEvents.OnAdded()
        .ThrottleFrame(_time)
        .Where([](const core::PlayerWalletUpdatedEvent& added) { return added.Type == Stones; })
        .Subscribe(_subscriptions,
                   [this](const core::PlayerWalletUpdatedEvent& added) { UpdateExperience(added.Amount); });
    _time.Interval(PassiveIntervalSeconds).Subscribe(_subscriptions, [this] { AddPassive(); });
    // Whichever outcome comes first ends the shared lifetime, and with it the wallet and timer
    // subscriptions and those to the other outcomes.
    for (engine::Subject<>* end :
         {&_progressionEvents.FinalPieceBuilt(), &_progressionEvents.Won(), &_progressionEvents.Died()})
        end->Subscribe(_subscriptions, [this] { _subscriptions.End(); });
}

void CampaignPerkExperienceService::Dispose() {
    // The subscriptions end before the stones are reset, so no handler of this service works on
    // the emptied balance.
    _subscriptions.End();
    _wallet.ResetCurrency(Stones);
}

double CampaignPerkExperienceService::GetCurrentExperience() const {
    const double conversion = _conversion ? _conversion->CachedValue() : 1.0;
    // With 5 passive experience and 20 stones at a conversion of 1.5 this is 5 + 20 * 1.5 = 35. A
    // new conversion rate also revalues the stones already held.
    return _passiveExp + _wallet.GetCurrencyAmount(Stones) * conversion;
}

// The result divides the thresholds in the config, so it has to stay above 0; a missing, zero or
// negative stat counts as 1, which leaves the thresholds as they are.
double CampaignPerkExperienceService::Reduction() const {
    const double reduction = _reduction ? _reduction->CachedValue() : 1.0;
    return reduction > 0.0 ? reduction : 1.0;  // before the stats initialise it reads 0
}

ExperienceEventData CampaignPerkExperienceService::GetCurrentExpData() const {
    auto [current, width] =
        _config.GetExperienceProgress(GetCurrentExperience(), _progression.GetCurrentLevel(), Reduction());
    return {current, width, 0.0};
}

void CampaignPerkExperienceService::AddPassive() {
    const double amount = _passive ? _passive->CachedValue() : 0.0;
    // An amount this small is dropped, not saved up for a later tick, and publishes nothing.
    if (std::abs(amount) < StatAggregator::ChangeThreshold) return;
    _passiveExp += amount;
    UpdateExperience(amount);
}

void CampaignPerkExperienceService::UpdateExperience(double amount) {
    const double experience = GetCurrentExperience();
    const int stage = _progression.GetCurrentLevel();
    const double reduction = Reduction();
    const int level = _config.GetLevelForExperience(experience, stage, reduction);
    auto [current, width] = _config.GetExperienceProgress(experience, stage, reduction);
    // This goes out before _currentLevel moves, so a listener that asks for the level during this
    // call still gets the old one.
    _events.OnExperienceChanged().Publish({current, width, amount});
    if (level != _currentLevel) {
        const int gained = level - _currentLevel;
        // The new level is stored before the selection starts, so an update that the call sets off
        // does not grant the same levels again. From level 1 to level 3, gained is 2.
        _currentLevel = level;
        _perks.StartPerkSelection(gained);  // several at once when one addition passes several levels
    }
}

}  // namespace game
