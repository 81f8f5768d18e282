#pragma once

// The collect button of a quest row.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace game {

class RewardedAdButtonView;

/// The collect area of a quest row: a collect button once the goal is reached, an inactive button
/// and the ad button while it is in progress, a done mark once collected.
class CollectButtonView final : public engine::Component {
public:
    enum class State : std::int32_t { Progress = 0, Ready = 1, Collected = 2 };

    void ToggleState(State state);

    engine::Handle<engine::GameObject> _collectButton;
    engine::Handle<engine::GameObject> _inactiveButton;
    engine::Handle<engine::GameObject> _doneObject;
    engine::Handle<RewardedAdButtonView> _rewardedAdButton;
    engine::Handle<engine::ui::Button> _button;

    BOOST_DESCRIBE_CLASS(CollectButtonView, (),
                         (_collectButton, _inactiveButton, _doneObject, _rewardedAdButton, _button), (), ())
};

}  // namespace game
