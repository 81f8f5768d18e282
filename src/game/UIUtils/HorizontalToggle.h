#pragma once

// A sliding on-off switch.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <optional>

namespace engine {
class GameObject;
namespace ui {
class Toggle;
}
}  // namespace engine

namespace game {

/// The two looks of an on/off switch: `_toggleIsOnContainer` while on, `_toggleIsOffContainer`
/// while off. The look follows every change of the toggle, also one made without notifying its
/// listeners (a volume slider dragged to 0 turns its switch off that way).
class HorizontalToggle final : public engine::Component {
public:
    engine::ui::Toggle* Toggle() const { return _toggle.Get(); }
    void RedrawToggleContainer(bool isOn);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::GameObject> _toggleIsOnContainer;
    engine::Handle<engine::GameObject> _toggleIsOffContainer;
    std::optional<bool> _drawn;

    BOOST_DESCRIBE_CLASS(HorizontalToggle, (), (), (), (_toggle, _toggleIsOnContainer, _toggleIsOffContainer))
};

}  // namespace game
