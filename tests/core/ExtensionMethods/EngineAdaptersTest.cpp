#include "core/ExtensionMethods/AnimationStateExtensionMethods.h"
#include "core/ExtensionMethods/ButtonExtensions.h"
#include "core/ExtensionMethods/ScrollAreaExtensions.h"
#include "engine/anim/Animator.h"
#include "engine/rx/Subject.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::ui;

/// A 400-unit view over ten sections of 100 units, the content's top edge at the view's top, as
/// the shop lays out its sections.
struct Helpers : test::UiFixture {
    engine::Time time{world};
    engine::Tweens tweens{world};
    RectTransform* viewport = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<RectTransform*> sections;

    Helpers() {
        viewport = &Element(canvasObject, "Viewport", {0.5f, 0.5f}, {540, 400});
        viewport->Owner().AddComponent<Image>();
        viewport->Owner().AddComponent<Mask>();
        auto& content = CreateElement(viewport->Owner(), "Content");
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        content.sizeDelta = {0, 0};
        auto& column = content.Owner().AddComponent<VerticalLayout>();
        column.controlChildWidth = column.expandChildWidth = true;
        content.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        scroll = &viewport->Owner().AddComponent<ScrollView>();
        scroll->content = &content;
        scroll->movement = ScrollMovement::Clamped;
        for (int i = 0; i < 10; ++i) {
            sections.push_back(
                &Element(content.Owner(), "Section" + std::to_string(i), {0.5f, 0.5f}, {10, 100}));
            sections.back()->pivot = {0.5f, 1};  // a section's position is its top edge
            sections.back()->Owner().AddComponent<Image>();
        }
        Frame();
    }
    float TopGap(int section) { return sections[section]->WindowRect().min.y - viewport->WindowRect().min.y; }
};

TEST_F(Helpers, ScrollToPutsASectionsTopAtTheViewsTopAtOnceOrOverTime) {
    using core::ScrollAreaExtensions::ScrollTo;
    EXPECT_EQ(ScrollTo(*scroll, *sections[3], 0, 0, 1), std::nullopt);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    Frame();
    EXPECT_NEAR(TopGap(3), 0.0f, 1.0f);

    // Past the end of the content the view stops at the bottom.
    auto move = ScrollTo(*scroll, *sections[9], 0.25f, 0, 1);
    ASSERT_TRUE(move);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);  // it has not moved yet
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_TRUE(core::ScrollAreaExtensions::IsTopPastViewport(*scroll, *sections[3]));
    EXPECT_FALSE(core::ScrollAreaExtensions::IsTopPastViewport(*scroll, *sections[4]));
}

TEST_F(Helpers, TrackingNamesTheSectionScrolledTo) {
    engine::Subject<RectTransform*> displayed;
    std::vector<RectTransform*> seen;
    engine::Lifetime owner;
    displayed.Subscribe(owner, [&](RectTransform* section) { seen.push_back(section); });
    core::ScrollAreaExtensions::EnableScrollTracking(*scroll, {sections[0], sections[3], sections[6]},
                                                     displayed, owner);
    scroll->SetVerticalNormalizedPosition(0.5f);
    Frame();
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frame();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), sections[3]);
    EXPECT_EQ(seen.back(), sections[6]);
    owner.End();
    seen.clear();
    scroll->SetVerticalNormalizedPosition(1.0f);
    Frame();
    EXPECT_TRUE(seen.empty());  // it listens as long as its owner lives
}

TEST_F(Helpers, AThrottledButtonLetsTheFirstOfQuickTapsThroughOnGameTime) {
    auto& rect = Element(canvasObject, "Buy", {0.5f, 0}, {200, 80}, {0, 60});
    rect.Owner().AddComponent<Image>();
    auto& button = rect.Owner().AddComponent<Button>();
    int passed = 0;
    engine::Lifetime owner;
    core::ButtonExtensions::OnClickThrottleFirst(button).Subscribe(owner, [&] { ++passed; });
    Frame();
    const glm::vec2 at = rect.WindowRect().Center();
    Tap(at);  // 0 s
    for (int i = 0; i < 28; ++i) Frame();
    Tap(at);  // 0.5 s: dropped
    for (int i = 0; i < 40; ++i) Frame();
    Tap(at);  // 1.2 s: passes
    EXPECT_EQ(passed, 2);

    world.Clock().SetTimeScale(0);  // a paused game holds the window
    for (int i = 0; i < 120; ++i) Frame();
    Tap(at);
    EXPECT_EQ(passed, 2);
}

TEST_F(Helpers, PlayAndSetTriggerCallBackOnceTheirStateHasPlayed) {
    auto& object = scene.CreateObject("Panel");
    auto& animator = object.AddComponent<engine::Animator>();
    auto clip = [](float length) {
        engine::AnimationClip made;
        made.length = length;
        made.loop = false;
        made.tracks = {{"", engine::AnimatedProperty::Scale, {{0, glm::vec3(1)}, {length, glm::vec3(2)}}}};
        return made;
    };
    animator.layers = {engine::AnimatorLayer{{{"Idle", clip(1), 1}, {"Open", clip(0.5f), 1}}, "Idle"}};
    Frame();
    const int open = engine::Animator::StringToHash("Open");

    int ended = 0;
    core::AnimationStateExtensionMethods::Play(animator, open, [&] { ++ended; });
    for (int i = 0; i < 25; ++i) Frame();
    EXPECT_EQ(ended, 0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(ended, 1);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(ended, 1);

    animator.Play("Idle");
    core::AnimationStateExtensionMethods::SetTrigger(animator, open, [&] { ++ended; });
    EXPECT_TRUE(core::AnimationStateExtensionMethods::IsTransitionPlaying(animator, open));
    Frame();
    EXPECT_TRUE(core::AnimationStateExtensionMethods::IsAnimationPlaying(animator, open));
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(ended, 2);

    // An animator that goes before its state ends never calls back.
    core::AnimationStateExtensionMethods::Play(animator, open, [&] { ++ended; });
    object.Destroy();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(ended, 2);
}

}  // namespace
