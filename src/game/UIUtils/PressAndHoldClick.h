#pragma once

// A button that repeats its click while held.

#include "engine/scene/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/Pointer.h"

#include <boost/describe/class.hpp>

namespace game {

/// Hold-to-repeat: while the finger stays on it, `OnClick` fires after `clickDelayMilliseconds`
/// and then every `clickIntervalMilliseconds` of game time, with the button sound and haptic each
/// time. A press released before the delay fires nothing; a pause stops the count; releasing,
/// or the object being hidden, ends the repeat.
class PressAndHoldClick final : public engine::Component, public engine::ui::PointerHandler {
public:
    int clickDelayMilliseconds = 500;
    int clickIntervalMilliseconds = 100;

    engine::ui::Event<>& OnClick() { return onClick; }
    bool IsRepeating() const { return _repeating; }

    unsigned HandledEvents() const override { return engine::ui::HandlesPress | engine::ui::HandlesDrag; }
    void OnPointerDown(const engine::ui::PointerData&) override;
    void OnPointerUp(const engine::ui::PointerData&) override { Stop(); }
    // Drags are taken so that a slightly moving finger keeps holding.
    void OnBeginDrag(const engine::ui::PointerData&) override {}
    void OnDrag(const engine::ui::PointerData&) override {}
    void OnEndDrag(const engine::ui::PointerData&) override {}

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void Stop();
    void Fire();

    engine::ui::Event<> onClick;
    bool _repeating = false;
    double _untilNextSeconds = 0.0;

    BOOST_DESCRIBE_CLASS(PressAndHoldClick, (), (clickDelayMilliseconds, clickIntervalMilliseconds), (), ())
};

}  // namespace game
