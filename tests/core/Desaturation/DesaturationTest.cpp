/*
 * Checks that greying a UI tree changes label colours and image materials, that undoing it
 * restores what was there before the first greying, and that the grey material reaches the
 * vertices drawn. The fixture supplies a panel as root; each test adds graphics to it and passes
 * the root to Desaturate, which also works on child objects.
 */
#include "core/Desaturation/Desaturation.h"

#include "engine/base/Clock.h"
#include "engine/scene/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace core {
namespace {

// Compares by channel with a small tolerance, since luminance is computed in floating point.
void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5);
    EXPECT_NEAR(actual.g, expected.g, 1e-5);
    EXPECT_NEAR(actual.b, expected.b, 1e-5);
    EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

struct Desaturating : ::testing::Test {
    // Members initialise in declaration order: the scene needs the world, and the root needs the
    // scene.
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scene = world.CreateScene("Interface");
    engine::GameObject& root = engine::ui::CreateElement(scene.CreateObject("Root"), "Panel").Owner();
};

TEST_F(Desaturating, GreysLabelsToTheirLuminanceAndRestoresTheColourTheyHadFirst) {
    auto& label = root.AddComponent<engine::ui::Text>();
    label.color = {1.0f, 0.0f, 0.0f, 0.5f};

    Desaturation::Desaturate(root, true);
    // Pure red has luminance 0.299 * 1 = 0.299, copied to all three channels. Alpha goes from 0.5
    // to 1, so restoring must bring back alpha as well.
    ExpectColor(label.color, {0.299f, 0.299f, 0.299f, 1.0f});

    label.color = {0.0f, 0.0f, 1.0f, 1.0f};  // changed by code while grey
    Desaturation::Desaturate(root, false);
    // The blue set while grey is discarded; the remembered red returns with its half alpha.
    ExpectColor(label.color, {1.0f, 0.0f, 0.0f, 0.5f});
}

TEST_F(Desaturating, IgnoredObjectsKeepTheirColoursButTheirChildrenDoNot) {
    auto& ignored = root.AddComponent<engine::ui::Text>();
    ignored.color = {0.0f, 1.0f, 0.0f, 1.0f};
    // The marker covers the label on its own object only; the child below still turns grey, at
    // green's weight of 0.587.
    root.AddComponent<DesaturationIgnore>();
    auto& child = engine::ui::CreateElement(root, "Child").Owner();
    auto& childLabel = child.AddComponent<engine::ui::Text>();
    childLabel.color = {0.0f, 1.0f, 0.0f, 1.0f};
    auto& hidden = engine::ui::CreateElement(root, "Hidden").Owner();
    auto& hiddenImage = hidden.AddComponent<engine::ui::Image>();
    hidden.SetActive(false);

    Desaturation::Desaturate(root, true);
    ExpectColor(ignored.color, {0.0f, 1.0f, 0.0f, 1.0f});
    ExpectColor(childLabel.color, {0.587f, 0.587f, 0.587f, 1.0f});
    EXPECT_EQ(hiddenImage.material, engine::ui::ImageMaterial::Default);  // inactive: left alone
}

TEST_F(Desaturating, ImagesSwapToTheGreyMaterialAndBackToTheOneTheyHad) {
    auto& image = root.AddComponent<engine::ui::Image>();

    Desaturation::Desaturate(root, false);  // restoring what was never greyed
    EXPECT_EQ(image.material, engine::ui::ImageMaterial::Default);

    Desaturation::Desaturate(root, true);
    // If the second call remembered the current material, the restore below would leave the image
    // grey.
    Desaturation::Desaturate(root, true);  // twice keeps the first remembered material
    EXPECT_EQ(image.material, engine::ui::ImageMaterial::Grayscale);
    Desaturation::Desaturate(root, false);
    EXPECT_EQ(image.material, engine::ui::ImageMaterial::Default);
}

TEST_F(Desaturating, AGreyImageIsDrawnInGreyAndTheNextGraphicIsNot) {
    auto& image = root.AddComponent<engine::ui::Image>();
    auto& label = engine::ui::CreateElement(root, "Label").Owner().AddComponent<engine::ui::Image>();
    image.material = engine::ui::ImageMaterial::Grayscale;
    engine::ui::DrawList list;
    image.Populate(list, 1.0f);
    label.Populate(list, 1.0f);
    // Two images give twelve vertices, so the front one belongs to the first image populated and
    // the back one to the second.
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_GE(list.Vertices().front().mode, engine::ui::GrayscaleMode);
    EXPECT_LT(list.Vertices().back().mode, engine::ui::GrayscaleMode);
}

}  // namespace
}  // namespace core
