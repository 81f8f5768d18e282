#pragma once

// The reward claim and chances screens.

#include "core/Popups/Popup.h"
#include "core/Popups/PopupParameters.h"
#include "core/Popups/PopupPresenter.h"
#include "core/SharedKernel/Rarity.h"
#include "engine/assets/Assets.h"
#include "engine/base/Color.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/Rewards/RewardData.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Tweens;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace core {
class IPopupService;
class IToastService;
}  // namespace core

namespace game {

class IPromptService;
class IRewardDataComparer;
class IRewardGiverHandler;
class IRewardViewService;

/// The four colours of a rarity on reward cards.
struct ColorCollection {
    engine::Color LightColor{1, 1, 1, 1};
    engine::Color DarkColor{1, 1, 1, 1};
    engine::Color ShadowColor{1, 1, 1, 1};
    engine::Color TextColor{1, 1, 1, 1};
};
BOOST_DESCRIBE_STRUCT(ColorCollection, (), (LightColor, DarkColor, ShadowColor, TextColor))

/// Colours by rarity; a rarity the table lacks is white.
class RarityColorConfig {
public:
    engine::Color GetLightColor(core::Rarity rarity) const;
    engine::Color GetDarkRarityColor(core::Rarity rarity) const;
    engine::Color GetShadowRarityColor(core::Rarity rarity) const;
    engine::Color GetTextRarityColor(core::Rarity rarity) const;

    std::map<core::Rarity, ColorCollection> _colors;

    BOOST_DESCRIBE_CLASS(RarityColorConfig, (), (_colors), (), ())
};

/// "x2", "x1.5", in the player's number format.
class MultiplierRewardView final : public engine::Component {
public:
    void SetMultiplier(double multiplier);

private:
    engine::Handle<engine::ui::Text> _multiplierText;

    BOOST_DESCRIBE_CLASS(MultiplierRewardView, (), (), (), (_multiplierText))
};

/// One reward on a card: its icon and amount, and the looks of a claimed, unlocked or locked card.
class RewardCardView final : public engine::Component, public engine::Injectable<RewardCardView> {
public:
    void Construct(core::IToastService* toastService) { _toastService = toastService; }

    /// A click shows the reward's name in a toast, when asked to.
    void SetReward(const RewardData& rewardData, IRewardViewService& rewardViewService, bool shouldShowToast);
    void SetAsClaimed();
    void SetAsLocked();
    void SetAsUnlocked();
    void TurnOffAllStates();
    void OverrideButtonClick(std::function<void()> onClick);
    void OverrideText(double amount);
    void OverrideText(const std::string& text);
    void ShowToast(const RewardData& rewardData, IRewardViewService& rewardViewService);

private:
    void SetStates(bool claimed, bool unlocked, bool locked, bool particles);

    engine::Handle<engine::ui::Image> _rewardIcon;
    engine::Handle<engine::ui::Text> _rewardAmount;
    engine::Handle<engine::ui::Button> _button;
    engine::Handle<engine::GameObject> _claimedRoot;
    engine::Handle<engine::GameObject> _unlockedRoot;
    engine::Handle<engine::GameObject> _lockedRoot;
    engine::Handle<engine::GameObject> _particlesContainer;
    core::IToastService* _toastService = nullptr;
    engine::Disposable _click;

    BOOST_DESCRIBE_CLASS(RewardCardView, (), (), (),
                         (_rewardIcon, _rewardAmount, _button, _claimedRoot, _unlockedRoot, _lockedRoot,
                          _particlesContainer))
};

/// Lays out the cards of a claim: each pops in after the one before, then the claim hint grows.
class RewardClaimContainer final : public engine::Component, public engine::Injectable<RewardClaimContainer> {
public:
    void Construct(IRewardViewService& rewardViewService, engine::Tweens& tweens);

    void DrawRewards(const std::vector<RewardData>& rewards);
    /// Shows every card at full size at once; the sequence's end still runs.
    void SkipRewardSequenceAnimation();
    engine::Subject<>& OnClaimScreenSequenceComplete() { return _onClaimScreenSequenceComplete; }
    engine::Subject<>& OnSequenceSkipped() { return _onSequenceSkipped; }
    float RewardAnimDuration() const { return _rewardAnimDuration; }
    std::vector<RewardCardView*> Cards() const;

private:
    engine::TemplateRef _cardTemplate;
    engine::Handle<engine::GameObject> _rewardContainer;
    engine::Handle<engine::GameObject> _claimText;
    float _rewardInterval = 0.1f;
    float _rewardAnimDuration = 0.5f;
    IRewardViewService* _rewardViewService = nullptr;
    engine::Tweens* _tweens = nullptr;
    engine::Subject<> _onClaimScreenSequenceComplete;
    engine::Subject<> _onSequenceSkipped;
    engine::Tween _rewardSequence;
    engine::Tween _scaleTween;

    BOOST_DESCRIBE_CLASS(RewardClaimContainer, (), (), (),
                         (_cardTemplate, _rewardContainer, _claimText, _rewardInterval, _rewardAnimDuration))
};

/// What the claim popup is shown with: the rewards and, if given, the key of its title.
class RewardClaimPopupParameters final : public core::PopupParameters {
public:
    explicit RewardClaimPopupParameters(std::vector<std::shared_ptr<IRewardGiverHandler>> rewards,
                                        std::string localizationKey = {})
        : Rewards(std::move(rewards)), LocalizationKey(std::move(localizationKey)) {}
    std::vector<std::shared_ptr<IRewardGiverHandler>> Rewards;
    std::string LocalizationKey;
};

/// The logic of one claim: equal rewards merged, the cards drawn, the first press skipping the
/// pop-in, and the press after it playing every reward's effect.
class RewardClaimContainerPresenter {
public:
    /// Rewards whose ids stand for a box show what was drawn from it in its place.
    static constexpr std::string_view GeneratedRewardIds[] = {"BlueprintChest1", "ShipCardChest1",
                                                              "BlueprintChest2"};

    void Init(RewardClaimContainer& container, std::vector<std::shared_ptr<IRewardGiverHandler>> rewards,
              engine::Subject<>& onClaimPressed, IRewardDataComparer& comparer);
    engine::Subject<>& AllRewardsClaimed() { return _allRewardsClaimed; }
    /// The cards' rewards, merged by kind and id and in the comparer's order.
    std::vector<RewardData> ClaimScreenRewards() const;

private:
    void WaitForClick();
    void ShowRemainingRewards();
    void AnimateNext();

    RewardClaimContainer* _rewardClaimContainer = nullptr;
    engine::Subject<>* _onClaimBtnClicked = nullptr;
    IRewardDataComparer* _rewardDataComparer = nullptr;
    std::vector<std::shared_ptr<IRewardGiverHandler>> _groupedRewardsForAnimation;
    engine::Subject<> _allRewardsClaimed;
    std::unique_ptr<engine::Lifetime> _subscriptions = std::make_unique<engine::Lifetime>();
};

/// Rewards handed to the player, one card each, claimed with one press.
class RewardClaimPopupView final : public core::Popup, public engine::Injectable<RewardClaimPopupView> {
public:
    void Construct(IPromptService* promptService, core::IPopupService& popupService,
                   IRewardDataComparer& comparer);
    core::PopupName GetPopupName() const override { return core::PopupName::RewardClaim; }
    using Popup::Show;
    /// Without its rewards it logs an error and closes.
    void Show(const std::shared_ptr<core::PopupParameters>& parameters) override;

private:
    engine::Handle<engine::ui::Button> _claimButton;
    engine::Handle<engine::ui::Text> _titleText;
    engine::Handle<RewardClaimContainer> _rewardClaimContainer;
    engine::Subject<> OnClaimBtnClicked;
    IPromptService* _promptService = nullptr;
    core::IPopupService* _popupService = nullptr;
    IRewardDataComparer* _comparer = nullptr;
    std::unique_ptr<RewardClaimContainerPresenter> _presenter;

    BOOST_DESCRIBE_CLASS(RewardClaimPopupView, (core::Popup), (), (),
                         (_claimButton, _titleText, _rewardClaimContainer))
};

/// One line of the chances list.
class RewardChanceSlot final : public engine::Component {
public:
    void Init(const std::string& icon, const std::string& description, const std::string& probability);

private:
    engine::Handle<engine::ui::Image> _rewardIcon;
    engine::Handle<engine::ui::Text> _rewardNameText;
    engine::Handle<engine::ui::Text> _probabilityText;

    BOOST_DESCRIBE_CLASS(RewardChanceSlot, (), (), (), (_rewardIcon, _rewardNameText, _probabilityText))
};

class RewardsChancesPopupView final : public core::Popup {
public:
    core::PopupName GetPopupName() const override { return core::PopupName::RewardsChances; }
    /// Refuses to open without the list of chances: an error line, and it closes.
    void Show(const std::shared_ptr<core::PopupParameters>& parameters) override;

    engine::Handle<engine::ui::Button> CloseButton;
    engine::Handle<engine::ui::Button> OutsideClickArea;
    engine::TemplateRef _slotTemplate;
    engine::Handle<engine::GameObject> _slotsContainer;

    BOOST_DESCRIBE_CLASS(RewardsChancesPopupView, (core::Popup),
                         (CloseButton, OutsideClickArea, _slotTemplate, _slotsContainer), (), ())
};

/// "12.50%" in the player's number format; a chance that rounds to nothing reads "-".
std::string ChanceText(double probabilityPercent);

/// Lists what something may give, with each reward's chance.
class RewardsChancesPopupPresenter final : public core::PopupPresenter<RewardsChancesPopupView> {
public:
    struct Parameters final : core::PopupParameters {
        explicit Parameters(std::vector<RewardChanceData> chances) : RewardChances(std::move(chances)) {}
        std::vector<RewardChanceData> RewardChances;
    };

    RewardsChancesPopupPresenter(IRewardViewService& viewService, core::IPopupService& popupService)
        : _viewService(viewService), _popupService(popupService) {}
    void Init() override;
    void Dispose() override {}

private:
    IRewardViewService& _viewService;
    core::IPopupService& _popupService;
};

}  // namespace game
