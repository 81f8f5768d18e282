#pragma once

// One row of the quest list: what the quest asks, how far it has come and what it pays.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Quests/QuestData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class CollectButtonView;
class IRewardViewService;

/// A quest row. Progress reads down ("12/50") and the goal up, so a player is never told a task is
/// closer to done than it is; the reward's amount reads down like every balance.
class QuestView final : public engine::Component {
public:
    void Init(IRewardViewService& rewardViewService) { _rewardViewService = &rewardViewService; }

    void UpdateLockedState(bool isLocked);
    void EnableAdButton(bool isEnabled);
    /// 0 plain, 1 the premium badge, 2 the premium-plus badge; any other value changes nothing.
    void SetType(std::int32_t questType);
    void UpdateProgress(const TaskProgress& progress);
    /// The key's text of table "Main" with the goal for "{0}".
    void SetDescription(double goal, std::string_view key);
    /// Needs `Init` first for the icon; the amount shows without it.
    void SetReward(const RewardData& rewardData);

    CollectButtonView* CollectButton() const;

private:
    engine::Handle<engine::ui::Image> _rewardIcon;
    engine::Handle<engine::ui::Text> _rewardAmountText;
    engine::Handle<engine::ui::Text> _descriptionText;
    engine::Handle<engine::ui::Slider> _progressBar;
    engine::Handle<engine::ui::Text> _progressText;
    // The object that carries the row's `CollectButtonView`; held by object, since that view's
    // own `State` hides the one handles ask of a component.
    engine::Handle<engine::GameObject> _collectButtonView;
    engine::Handle<engine::GameObject> _lockedOverlay;
    engine::Handle<engine::ui::Button> _lockedButton;
    engine::Handle<engine::GameObject> _premiumBadge;
    engine::Handle<engine::GameObject> _premiumPlusBadge;
    engine::Handle<engine::GameObject> _adButtonRoot;
    IRewardViewService* _rewardViewService = nullptr;

    BOOST_DESCRIBE_CLASS(QuestView, (), (), (),
                         (_rewardIcon, _rewardAmountText, _descriptionText, _progressBar, _progressText,
                          _collectButtonView, _lockedOverlay, _lockedButton, _premiumBadge, _premiumPlusBadge,
                          _adButtonRoot))
};

}  // namespace game
