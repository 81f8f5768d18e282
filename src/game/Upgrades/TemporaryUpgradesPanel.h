#pragma once

// The run's upgrade panel, which opens and closes.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

/// The run's upgrade panel as the player meets it: closed behind a button at the edge of the
/// screen, open over the lower part of it while the run goes on. It starts closed.
class TemporaryUpgradesPanel final : public engine::Component {
public:
    void Open() { Show(true); }
    void Close() { Show(false); }
    bool IsOpen() const;

protected:
    void Awake() override;

private:
    void Show(bool open);

    engine::Handle<engine::ui::Button> _openButton;
    engine::Handle<engine::ui::Button> _closeButton;
    engine::Handle<engine::GameObject> _panel;

    BOOST_DESCRIBE_CLASS(TemporaryUpgradesPanel, (), (), (), (_openButton, _closeButton, _panel))
};

}  // namespace game
