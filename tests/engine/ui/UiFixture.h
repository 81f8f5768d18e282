#pragma once

// A test world with one screen-space canvas, for the interface tests.

#include "engine/base/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test {

/// A world with one screen-space canvas at the reference size (540x960: one unit is one pixel,
/// y up from the bottom in canvas units, down from the top in window pixels).
struct UiFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scene = world.CreateScene("Interface");
    engine::Input input;
    engine::ui::Interface ui{world, input};
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    engine::ui::Canvas& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    engine::ui::RectTransform& root = *engine::ui::RectTransform::Of(canvasObject);

    void Frame() {
        world.Frame(1.0 / 60.0);
        input.EndFrame();
    }
    engine::ui::RectTransform& Element(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                                       glm::vec2 size, glm::vec2 position = {0, 0}) {
        auto& rect = engine::ui::CreateElement(parent, std::move(name));
        rect.Place(anchor, size, position);
        return rect;
    }
    void Tap(glm::vec2 window) {
        input.PressPointer(window);
        Frame();
        input.ReleasePointer(window);
        Frame();
    }
    /// Presses at `from`, moves to `to` over `steps` frames and releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10) {
        input.PressPointer(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input.MovePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        input.ReleasePointer(to);
        Frame();
    }
};

}  // namespace test
