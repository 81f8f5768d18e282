/*
 * Turns reward records into handlers that pay them out, start their effects and supply their names
 * and icons. The factory picks the handler from the record's type, the giver service passes
 * handlers on to callers, and the view service makes a short-lived handler for each lookup. An
 * unknown type yields null, which the services here check before using the handler. The comparer
 * works apart from the handlers and ranks records for display, learning ids as it meets them.
 */
#include "game/Rewards/RewardServices.h"

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/base/Log.h"
#include "game/Ads/IAdsRepository.h"
#include "game/PlayerWallet/CurrencyViewConfig.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

std::string RewardData::ToString() const { return fmt::format("{}:{}:{}", RewardType, RewardId, Amount); }

// Nothing records that the reward was paid, so each call adds the amount again.
IRewardGiverHandler& CurrencyRewardGiverHandler::Give() {
    _wallet.AddCurrency(_data.RewardId, _data.Amount);
    return *this;
}

// Coins and gems are published by currency type alone, while another id goes out as a resource
// together with its amount.
IRewardGiverHandler& CurrencyRewardGiverHandler::Animate(const std::function<void()>& onComplete) {
    if (_data.RewardId == core::CurrencyName(core::CurrencyType::Coins))
        _effects.OnPlayCurrencyFXEvent().Publish({core::CurrencyType::Coins});
    else if (_data.RewardId == core::CurrencyName(core::CurrencyType::Gems))
        _effects.OnPlayCurrencyFXEvent().Publish({core::CurrencyType::Gems});
    else
        _effects.OnPlayResourceFXEvent().Publish({_data.RewardId, _data.Amount});
    if (onComplete) onComplete();
    return *this;
}

std::string CurrencyRewardGiverHandler::GetRewardIcon() const {
    const auto* view = _viewConfig.GetCurrencyViewData(_data.RewardId);
    return view ? view->Icon : std::string();
}

std::string CurrencyRewardGiverHandler::GetName() const {
    const auto* view = _viewConfig.GetCurrencyViewData(_data.RewardId);
    return view ? view->GetName() : std::string();
}

// Adds the other reward's amount to this one, so 50 and 20 of the same id become 70. A different
// type or id leaves this reward as it was, with a warning. The other handler keeps its own amount,
// so giving both afterwards would pay that part twice.
IRewardGiverHandler& CurrencyRewardGiverHandler::Merge(const IRewardGiverHandler& other) {
    if (other.RewardType() != CurrencyRewardType) {
        engine::log::Warning("Merging different reward types {} and {}", CurrencyRewardType,
                             other.RewardType());
        return *this;
    }
    const auto& theirs = other.RewardData();
    if (theirs.RewardId != _data.RewardId) {
        engine::log::Warning("Merging different reward types {} and {}", theirs.RewardId, _data.RewardId);
        return *this;
    }
    _data = game::RewardData(_data.RewardType, _data.RewardId, _data.Amount + theirs.Amount);
    return *this;
}

// The amount plays no part here. An unsupported id is only logged, and the handler is still
// returned so that a chained call goes on.
IRewardGiverHandler& BenefitRewardGiverHandler::Give() {
    if (_data.RewardId == "NoAds")
        _adsRepository.SetNoAdsActive(true);
    else
        engine::log::Error("BenefitRewardGiverHandler: No support for reward id {}", _data.RewardId);
    return *this;
}

IRewardGiverHandler& BenefitRewardGiverHandler::Animate(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
    return *this;
}

std::string BenefitRewardGiverHandler::GetRewardIcon() const {
    engine::log::Warning("BenefitRewardGiverHandler: No icon for benefit reward {}", _data.RewardId);
    return {};
}

std::string BenefitRewardGiverHandler::GetNameWithRarity() const {
    engine::log::Warning("BenefitRewardGiverHandler: No name with rarity for benefit reward {}",
                         _data.RewardId);
    return {};
}

std::string BenefitRewardGiverHandler::GetName() const {
    engine::log::Warning("BenefitRewardGiverHandler: No name for benefit reward {}", _data.RewardId);
    return {};
}

std::unique_ptr<IRewardGiverHandler> RewardGiverHandlerFactory::Create(const game::RewardData& rewardData) {
    if (rewardData.RewardType == CurrencyRewardType)
        return std::make_unique<CurrencyRewardGiverHandler>(rewardData, _effects, _viewConfig, _wallet);
    if (rewardData.RewardType == BenefitRewardType)
        return std::make_unique<BenefitRewardGiverHandler>(rewardData, _adsRepository);
    engine::log::Error("RewardGiverService: No support for reward type {}", rewardData.ToString());
    return nullptr;
}

std::unique_ptr<IRewardGiverHandler> RewardGiverService::GetRewardGiverWithGenerate(
    const game::RewardData& rewardData) {
    auto giver = _factory.Create(rewardData);
    // Create may return null, and that null is passed on to the caller.
    if (giver) giver->Generate();
    return giver;
}

std::string RewardViewService::GetRewardIcon(const game::RewardData& rewardData) {
    auto giver = _givers.GetRewardGiver(rewardData);
    return giver ? giver->GetRewardIcon() : std::string();
}

std::string RewardViewService::GetRewardNameWithRarity(const game::RewardData& rewardData) {
    auto giver = _givers.GetRewardGiver(rewardData);
    return giver ? giver->GetNameWithRarity() : std::string();
}

std::string RewardViewService::GetRewardName(const game::RewardData& rewardData) {
    auto giver = _givers.GetRewardGiver(rewardData);
    return giver ? giver->GetName() : std::string();
}

// Higher numbers are shown first.
RewardDataComparer::RewardDataComparer()
    : _rewardTypePriority{{CurrencyRewardType, 0}}, _rewardIdPriority{{"Coins", 1}, {"Gems", 17}} {}

namespace {

// Returns -1 for a missing key, so no entry may use -1 as its own priority.
int Find(const std::vector<std::pair<std::string, int>>& table, const std::string& key) {
    for (const auto& [name, priority] : table)
        if (name == key) return priority;
    return -1;
}

}  // namespace

int RewardDataComparer::IdPriority(const std::string& id) {
    if (const int known = Find(_rewardIdPriority, id); known != -1) return known;
    int priority = 0;
    // The two seeded keys must stay at the front. An id holding either one stops there, so a
    // learnt id is reached only by ids with neither, and its value is then 0.
    for (const auto& [key, value] : _rewardIdPriority) {
        if (id.find(key) != std::string::npos) {
            priority = value;
            break;
        }
    }
    // Remembering the id lets the next lookup end at the exact match.
    _rewardIdPriority.emplace_back(id, priority);
    return priority;
}

int RewardDataComparer::Compare(const game::RewardData& a, const game::RewardData& b) {
    // A type without an entry gets -1 and so sorts after currency, which has 0.
    const int pa = Find(_rewardTypePriority, a.RewardType);
    const int pb = Find(_rewardTypePriority, b.RewardType);
    if (pa != pb) return pa > pb ? -1 : 1;
    const int qa = IdPriority(a.RewardId);
    const int qb = IdPriority(b.RewardId);
    if (qa != qb) return qa > qb ? -1 : 1;
    // Equal ranks fall back to the id, in reverse alphabetical order. Amounts are ignored, so two
    // records of equal type rank and id compare as 0.
    const int order = a.RewardId.compare(b.RewardId);
    return order > 0 ? -1 : (order < 0 ? 1 : 0);
}

}  // namespace game
