/*
 * Builds a small canvas with a scroll list and two sections, then checks how the tab adapter
 * answers a repeated registration and a request for an id that was not registered: with one
 * warning each, and without starting to scroll.
 */
#include "core/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/Shop/ShopPopupView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ScrollTabAdapter, ASectionRegisteredTwiceIsKeptOnceAndAnUnknownIdMovesNothing) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scene = world.CreateScene("Shop");
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& list = engine::ui::CreateElement(canvas, "List");
    auto& content = engine::ui::CreateElement(list.Owner(), "Sections");
    auto& view = list.Owner().AddComponent<engine::ui::ScrollView>();
    view.content = engine::Handle<engine::ui::RectTransform>(&content);
    auto& adapter = list.Owner().AddComponent<game::ScrollTabAdapter>();
    auto& gems = engine::ui::CreateElement(content.Owner(), "Gems");
    auto& coins = engine::ui::CreateElement(content.Owner(), "Coins");

    // Set up after the scene is built, so the counts start with the registrations.
    core::testing::LogCapture log;
    adapter.RegisterScrollTarget("gems", gems);
    adapter.RegisterScrollTarget("gems", gems);
    adapter.RegisterScrollTarget("coins", coins);
    EXPECT_EQ(log.Warnings("Registering duplicate scroll target with id gems"), 1);

    const float before = view.VerticalNormalizedPosition();
    adapter.ScrollTo("specials");
    EXPECT_EQ(log.Warnings("No scroll target found with id specials"), 1);
    // The world is not stepped after ScrollTo: this check shows that no movement was started, and
    // the next that none happened at once.
    EXPECT_FALSE(adapter.IsScrolling());
    EXPECT_EQ(view.VerticalNormalizedPosition(), before);
}

}  // namespace
