#include "core/ExtensionMethods/AnimationStateExtensionMethods.h"
#include "core/ExtensionMethods/ButtonExtensions.h"
#include "core/ExtensionMethods/SceneObjectExtensions.h"
#include "core/ExtensionMethods/ScrollAreaExtensions.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

TEST(SceneObjectExtensions, SetsTheLayerOfTheWholeLiveTree) {
    engine::World world(std::make_shared<engine::SimulatedWallClock>(0), 1);
    engine::GameObject& root = world.CreateScene("Test").CreateObject("Root");
    engine::GameObject& child = root.AddChild("Child");
    engine::GameObject& grandchild = child.AddChild("Grandchild");
    engine::GameObject& gone = root.AddChild("Gone");
    gone.Destroy();
    core::SceneObjectExtensions::SetLayerRecursively(&root, 5);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(child.Layer(), 5);
    EXPECT_EQ(grandchild.Layer(), 5);
    EXPECT_EQ(gone.Layer(), 0);

    root.Destroy();
    core::SceneObjectExtensions::SetLayerRecursively(&root, 7);  // destroyed: left alone
    EXPECT_EQ(root.Layer(), 5);
    core::SceneObjectExtensions::SetLayerRecursively(static_cast<engine::GameObject*>(nullptr), 7);
}

TEST(ButtonExtensions, ThrottleLetsTheFirstOfQuickClicksThrough) {
    core::ThrottleFirst throttle(core::ButtonExtensions::DefaultThrottleSeconds);
    EXPECT_TRUE(throttle.Pass(10.0));
    EXPECT_FALSE(throttle.Pass(10.5));
    EXPECT_TRUE(throttle.Pass(11.2));
    EXPECT_FALSE(throttle.Pass(12.1));
    EXPECT_TRUE(throttle.Pass(12.2));
}

struct View {
    float content = 1000, viewport = 200, position = 1;
    int layouts = 0;
    std::function<void(float)> listener;
    void ForceLayout() { ++layouts; }
    float ContentHeight() const { return content; }
    float ViewportHeight() const { return viewport; }
    float VerticalNormalizedPosition() const { return position; }
    void SetVerticalNormalizedPosition(float value) {
        position = value;
        if (listener) listener(value);
    }
};

struct Section {
    float y, height = 100, pivot = 1;
    float Height() const { return height; }
    float LocalY() const { return y; }
    float PivotY() const { return pivot; }
};

TEST(ScrollAreaExtensions, ScrollsAChildToTheTop) {
    using namespace core::ScrollAreaExtensions;
    View view;
    auto never = [](float, float, float) -> int {
        throw std::logic_error("no animation without a duration");
    };
    struct Case {
        float y, position;
    };
    for (auto [y, position] : {Case{-400, 0.5f}, Case{0, 1}, Case{-800, 0}, Case{-2000, 0}, Case{300, 1}}) {
        EXPECT_EQ(ScrollTo(view, Section{y}, 0, 0, 1, never), std::nullopt);
        EXPECT_FLOAT_EQ(view.position, position) << y;
    }
    EXPECT_EQ(view.layouts, 5);

    // With a duration the caller's animation runs from where the view is to where it should go.
    view.position = 1;
    auto moves = ScrollTo(view, Section{-400}, 0.25f, 0, 1, [](float from, float to, float seconds) {
        return std::vector<float>{from, to, seconds};
    });
    EXPECT_EQ(moves, (std::vector<float>{1, 0.5f, 0.25f}));
    EXPECT_EQ(view.position, 1);
    EXPECT_FLOAT_EQ(EaseInOutQuad(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EaseInOutQuad(0.75f), 0.875f);
}

TEST(ScrollAreaExtensions, TopPastTheViewportHasALittleSlack) {
    using core::ScrollAreaExtensions::IsTopPastViewport;
    // A section at -400 is at the top when the view stands at 0.5.
    EXPECT_TRUE(IsTopPastViewport(1000, 200, -400, 0.5));
    EXPECT_TRUE(IsTopPastViewport(1000, 200, -400, 0.5099));
    EXPECT_FALSE(IsTopPastViewport(1000, 200, -400, 0.5101));
}

TEST(ScrollAreaExtensions, TrackingPublishesTheLowestSectionPastTheTop) {
    using namespace core::ScrollAreaExtensions;
    View view;
    Section a{0}, b{-400}, c{-700};
    std::vector<const Section*> published;
    auto publish = [&](const Section& section) { published.push_back(&section); };
    EnableScrollTracking(view, std::vector<const Section*>{&a, &b, &c}, publish,
                         [&](auto listener) { view.listener = listener; });
    view.SetVerticalNormalizedPosition(1);  // only a is at the top
    view.SetVerticalNormalizedPosition(0.5f);
    view.SetVerticalNormalizedPosition(0.5f);  // published again though nothing changed
    view.SetVerticalNormalizedPosition(0);
    EXPECT_EQ(published, (std::vector<const Section*>{&a, &b, &b, &c}));

    // Sections all below the top: the first one is published on every change.
    View tall;
    Section d{-300}, e{-500}, f{-700};
    published.clear();
    EnableScrollTracking(tall, std::vector<const Section*>{&d, &e, &f}, publish,
                         [&](auto listener) { tall.listener = listener; });
    tall.SetVerticalNormalizedPosition(0.95f);
    tall.SetVerticalNormalizedPosition(0.9f);
    EXPECT_EQ(published, (std::vector<const Section*>{&d, &d}));

    View none;
    EnableScrollTracking(none, std::vector<const Section*>{}, publish,
                         [&](auto listener) { none.listener = listener; });
    none.SetVerticalNormalizedPosition(0.3f);
    EXPECT_EQ(published.size(), 2u);
}

struct Machine {
    struct State {
        int shortNameHash;
        float normalizedTime;
    };
    State current{1, 0};
    State CurrentStateInfo(int layer) const {
        EXPECT_EQ(layer, 0);
        return current;
    }
};

TEST(AnimationStateExtensionMethods, WaitsForTheStateThenForItsEnd) {
    using namespace core::AnimationStateExtensionMethods;
    Machine machine;
    constexpr int open = 7;
    EXPECT_TRUE(IsTransitionPlaying(machine, open));
    EXPECT_FALSE(IsAnimationPlaying(machine, open));

    StateEndWatch<Machine> watch(open);
    EXPECT_FALSE(watch.Ended(machine));  // still moving to the state
    machine.current = {open, 0.4f};
    EXPECT_TRUE(IsAnimationPlaying(machine, open));
    EXPECT_FALSE(watch.Ended(machine));
    machine.current = {open, 1.0f};
    EXPECT_FALSE(watch.Ended(machine));
    machine.current = {open, 1.1f};
    EXPECT_TRUE(watch.Ended(machine));
}

}  // namespace
