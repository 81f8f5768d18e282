/*
 * Builds a pooled animation by hand, without a pool or a template, and checks that it shows its
 * text and comes to rest once the state's 0.4 s have run.
 */
#include "core/Pooling/AnimatorPoolObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using core::AnimatorWithTextPoolObject;

TEST(AnimatorWithTextPoolObject, AnAnimationWithATextShowsItsTextForTheStatesLength) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    auto Seconds = [&](double seconds) {
        // The small tolerance stops rounding in the summed steps from adding an extra frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) world.Frame(0.05);
    };
    auto& object = world.CreateScene("Run").CreateObject("Reward");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.layers.push_back({.states = {{.name = "Pop", .clip = {.length = 0.4f, .loop = false}}}});
    auto& label = object.AddComponent<engine::ui::Text>();
    auto& pop = object.AddComponent<AnimatorWithTextPoolObject>();
    // Both fields name the same object, so every reference resolves to the one target.
    struct Fields final : engine::assets::ReadContext {
        engine::GameObject& target;
        explicit Fields(engine::GameObject& at) : target(at) {}
        engine::GameObject& ResolveObject(const engine::assets::DataNode&) override { return target; }
    } fields(object);
    engine::assets::SetFields(pop, engine::assets::ParseYaml("{_animator: Reward, _text: Reward}", "t"),
                              fields);
    // No pool hands this object out, so the test activates it itself.
    pop.Activate();
    pop.PlayAnimation("Pop", "+5");
    EXPECT_EQ(label.text, "+5");
    Seconds(0.35);
    EXPECT_FALSE(pop.IsInPool);
    // Brings the total to 0.45 s, just past the clip's end.
    Seconds(0.1);
    EXPECT_TRUE(pop.IsInPool) << "an object placed by hand rests where it is";
}

}  // namespace
