/*
 * Checks that the experience bar shows the state in hand when it starts and then eases towards
 * each newly published gain. The fixture builds the bar's objects in code, fills the view's fields
 * through the same reflection that reads asset data, and constructs the view with a fake service
 * and a real event hub. Published events carry the numbers and the fake service the level; both
 * become visible as the test steps frames, even with the time scale at 0.
 */
#include "engine/assets/DataNode.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameplayPerks/CampaignPerkEvents.h"
#include "game/GameplayPerks/CampaignPerkExperienceService.h"
#include "game/GameplayPerks/PerkExperienceView.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace game;

struct Experience final : IPerkExperienceService {
    // Counted from 0, while the label counts from 1: level 1 here reads "Level 2".
    int level = 1;
    ExperienceEventData now{3, 7, 0};
    int GetCurrentLevel() const override { return level; }
    double GetCurrentExperience() const override { return now.CurrentExperience; }
    ExperienceEventData GetCurrentExpData() const override { return now; }
};

/// The bar as the game screen lays it out: a slider with its fill, the level and the progress.
struct ExperienceBar : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    engine::Tweens tweens{world};
    engine::Scene& scene = world.CreateScene("Game");
    Experience experience;
    CampaignPerkEvents events;
    engine::ui::Slider* slider = nullptr;
    engine::ui::Text* level = nullptr;
    engine::ui::Text* progress = nullptr;

    ExperienceBar() {
        world.SetActiveScene(scene);
        auto& root = scene.CreateObject("Bar");
        root.AddComponent<engine::ui::RectTransform>();
        slider = &root.AddComponent<engine::ui::Slider>();
        auto& fill = root.AddChild("Fill");
        slider->fill = &fill.AddComponent<engine::ui::RectTransform>();
        level = &root.AddChild("Level").AddComponent<engine::ui::Text>();
        progress = &root.AddChild("Progress").AddComponent<engine::ui::Text>();
        auto& view = root.AddComponent<PerkExperienceView>();
        // Turns the object names of the YAML text below into the objects built above. A name that
        // is not in the map throws, so a misspelt one cannot leave a field silently empty.
        struct Context : engine::assets::ReadContext {
            std::map<std::string, engine::GameObject*> objects;
            engine::GameObject& ResolveObject(const engine::assets::DataNode& path) override {
                return *objects.at(path.scalar);
            }
        } context;
        context.objects = {{"Bar", &root}, {"Level", &level->Owner()}, {"Progress", &progress->Owner()}};
        // The fields must be filled before Construct, so that the view has its slider and texts
        // when it starts to work.
        engine::assets::ReadFields(
            engine::assets::ParseYaml("{_expProgressSlider: Bar, _levelText: Level, _progressText: Progress}",
                                      "test"),
            view, context);
        view.Construct(experience, events, time);
        world.Frame(1.0 / 60.0);
    }
    // Runs before any member is destroyed, so the view goes while the events, the time and the
    // tweens it uses still exist.
    ~ExperienceBar() override {
        for (auto* root : scene.Roots()) root->Destroy();
    }
    // Advances in steps of 1/60 s instead of one long frame, so the animation passes through its
    // middle values.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) world.Frame(1.0 / 60.0);
    }
};

TEST_F(ExperienceBar, StartsFromTheExperienceInHandAndEasesToTheLastGainOfAFrameWhilePaused) {
    EXPECT_EQ(progress->text, "3/7");
    EXPECT_EQ(level->text, "Level 2");
    EXPECT_NEAR(slider->Value(), 3.0f / 7.0f, 1e-5f);

    world.Clock().SetTimeScale(0);  // a perk choice holds the game; the bar still moves
    experience.level = 2;
    // Replaced by the next event before a frame has run, so the bar heads straight for 45 of 90,
    // which is 0.5.
    events.OnExperienceChanged().Publish({5, 7, 2});
    events.OnExperienceChanged().Publish({45, 90, 47});  // the level filled within the same frame
    world.Frame(1.0 / 60.0);
    // The level changes on the very next frame; only the count and the slider take time.
    EXPECT_EQ(level->text, "Level 3");
    Run(0.1);
    EXPECT_NE(progress->text, "45/90") << "the count is still on its way";
    EXPECT_LT(slider->Value(), 0.5f);
    // A whole animation length on top of the 0.1 s already run, so the easing is over.
    Run(PerkExperienceView::AnimationSeconds);
    EXPECT_EQ(progress->text, "45/90");
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-5f);
}

}  // namespace
