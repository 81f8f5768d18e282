#pragma once

// Giving rewards: the handlers by kind, their factory and the services around them.

#include "game/Rewards/RewardData.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace core {
class IPlayerWalletService;
}

namespace game {

class CurrencyViewConfig;
class IAdsRepository;
class IVisualEffectsEvents;

/// What can be done with one reward. Made per reward; the operations that return a handler return
/// this one, so calls chain: `giver->Give().Animate({})`.
class IRewardGiverHandler {
public:
    virtual ~IRewardGiverHandler() = default;
    virtual const game::RewardData& RewardData() const = 0;
    virtual std::string RewardType() const = 0;
    virtual IRewardGiverHandler& Generate() = 0;
    virtual IRewardGiverHandler& Give() = 0;
    /// Starts the reward's effect and calls `onComplete` (when given) at once, without waiting for it.
    virtual IRewardGiverHandler& Animate(const std::function<void()>& onComplete) = 0;
    virtual std::vector<game::RewardData> GetGeneratedRewardData() const = 0;
    /// Sprite name; empty when the reward has none.
    virtual std::string GetRewardIcon() const = 0;
    virtual bool IsUniqueAndClaimed() const = 0;
    virtual IRewardGiverHandler& Merge(const IRewardGiverHandler& other) = 0;
    virtual std::string GetNameWithRarity() const = 0;
    virtual std::string GetName() const = 0;
};

class IRewardGiverHandlerFactory {
public:
    virtual ~IRewardGiverHandlerFactory() = default;
    /// Null, after an error naming the record, for a reward type the game does not know.
    virtual std::unique_ptr<IRewardGiverHandler> Create(const game::RewardData& rewardData) = 0;
};

class IRewardGiverService {
public:
    virtual ~IRewardGiverService() = default;
    /// A new handler, or null for an unknown reward type (reported): callers go on without it.
    virtual std::unique_ptr<IRewardGiverHandler> GetRewardGiver(const game::RewardData& rewardData) = 0;
    virtual std::unique_ptr<IRewardGiverHandler> GetRewardGiverWithGenerate(
        const game::RewardData& rewardData) = 0;
};

class IRewardViewService {
public:
    virtual ~IRewardViewService() = default;
    /// Empty for an unknown reward type.
    virtual std::string GetRewardIcon(const game::RewardData& rewardData) = 0;
    virtual std::string GetRewardNameWithRarity(const game::RewardData& rewardData) = 0;
    virtual std::string GetRewardName(const game::RewardData& rewardData) = 0;
};

class IRewardDataComparer {
public:
    virtual ~IRewardDataComparer() = default;
    /// Negative when `a` is shown first.
    virtual int Compare(const game::RewardData& a, const game::RewardData& b) = 0;
};

class CurrencyRewardGiverHandler final : public IRewardGiverHandler {
public:
    CurrencyRewardGiverHandler(game::RewardData data, IVisualEffectsEvents& effects,
                               const CurrencyViewConfig& viewConfig, core::IPlayerWalletService& wallet)
        : _data(std::move(data)), _effects(effects), _viewConfig(viewConfig), _wallet(wallet) {}

    const game::RewardData& RewardData() const override { return _data; }
    std::string RewardType() const override { return CurrencyRewardType; }
    IRewardGiverHandler& Generate() override { return *this; }
    IRewardGiverHandler& Give() override;
    IRewardGiverHandler& Animate(const std::function<void()>& onComplete) override;
    std::vector<game::RewardData> GetGeneratedRewardData() const override { return {}; }
    std::string GetRewardIcon() const override;
    bool IsUniqueAndClaimed() const override { return false; }
    IRewardGiverHandler& Merge(const IRewardGiverHandler& other) override;
    std::string GetNameWithRarity() const override { return GetName(); }
    std::string GetName() const override;

private:
    game::RewardData _data;
    IVisualEffectsEvents& _effects;
    const CurrencyViewConfig& _viewConfig;
    core::IPlayerWalletService& _wallet;
};

class BenefitRewardGiverHandler final : public IRewardGiverHandler {
public:
    BenefitRewardGiverHandler(game::RewardData data, IAdsRepository& adsRepository)
        : _data(std::move(data)), _adsRepository(adsRepository) {}

    const game::RewardData& RewardData() const override { return _data; }
    std::string RewardType() const override { return BenefitRewardType; }
    IRewardGiverHandler& Generate() override { return *this; }
    IRewardGiverHandler& Give() override;
    IRewardGiverHandler& Animate(const std::function<void()>& onComplete) override;
    std::vector<game::RewardData> GetGeneratedRewardData() const override { return {_data}; }
    std::string GetRewardIcon() const override;
    bool IsUniqueAndClaimed() const override { return false; }
    IRewardGiverHandler& Merge(const IRewardGiverHandler&) override { return *this; }
    std::string GetNameWithRarity() const override;
    std::string GetName() const override;

private:
    game::RewardData _data;
    IAdsRepository& _adsRepository;
};

class RewardGiverHandlerFactory final : public IRewardGiverHandlerFactory {
public:
    RewardGiverHandlerFactory(IVisualEffectsEvents& effects, const CurrencyViewConfig& viewConfig,
                              core::IPlayerWalletService& wallet, IAdsRepository& adsRepository)
        : _effects(effects), _viewConfig(viewConfig), _wallet(wallet), _adsRepository(adsRepository) {}
    std::unique_ptr<IRewardGiverHandler> Create(const game::RewardData& rewardData) override;

private:
    IVisualEffectsEvents& _effects;
    const CurrencyViewConfig& _viewConfig;
    core::IPlayerWalletService& _wallet;
    IAdsRepository& _adsRepository;

    BOOST_DESCRIBE_CLASS(RewardGiverHandlerFactory, (IRewardGiverHandlerFactory), (), (), ())
};

class RewardGiverService final : public IRewardGiverService {
public:
    explicit RewardGiverService(IRewardGiverHandlerFactory& factory) : _factory(factory) {}
    std::unique_ptr<IRewardGiverHandler> GetRewardGiver(const game::RewardData& rewardData) override {
        return _factory.Create(rewardData);
    }
    std::unique_ptr<IRewardGiverHandler> GetRewardGiverWithGenerate(
        const game::RewardData& rewardData) override;

private:
    IRewardGiverHandlerFactory& _factory;

    BOOST_DESCRIBE_CLASS(RewardGiverService, (IRewardGiverService), (), (), ())
};

class RewardViewService final : public IRewardViewService {
public:
    explicit RewardViewService(IRewardGiverService& givers) : _givers(givers) {}
    std::string GetRewardIcon(const game::RewardData& rewardData) override;
    std::string GetRewardNameWithRarity(const game::RewardData& rewardData) override;
    std::string GetRewardName(const game::RewardData& rewardData) override;

private:
    IRewardGiverService& _givers;

    BOOST_DESCRIBE_CLASS(RewardViewService, (IRewardViewService), (), (), ())
};

/// Orders rewards for display: currencies before benefits, then "Gems", then "Coins", then the
/// rest, larger id first. An id is ranked by the first known key that it contains ("GemsPack"
/// ranks as "Gems"), and remembered.
class RewardDataComparer final : public IRewardDataComparer {
public:
    RewardDataComparer();
    int Compare(const game::RewardData& a, const game::RewardData& b) override;

private:
    int IdPriority(const std::string& id);

    std::vector<std::pair<std::string, int>> _rewardTypePriority;
    std::vector<std::pair<std::string, int>> _rewardIdPriority;  // in the order they were learnt

    BOOST_DESCRIBE_CLASS(RewardDataComparer, (IRewardDataComparer), (), (), ())
};

}  // namespace game
