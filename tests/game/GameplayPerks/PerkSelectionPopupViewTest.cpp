/*
 * Checks the perk popup built from its real template: the words its cards show, and which perk a
 * tap reports. The fixture instantiates the view in a scene with a live input and interface, shows
 * it and collects the picked ids. Taps travel as pointer presses through the interface's reachable
 * controls, so layout and hit areas are tested together with the callback.
 */
#include "engine/assets/Assets.h"
#include "engine/base/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameplayPerks/PerkSelectionPopupView.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

/// The perk popup from its template, taking taps.
struct PerkPopupView : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Input input;
    engine::ui::Interface ui{world, input};
    std::unique_ptr<engine::Assets> assets = engine::Assets::FromFolders({RAILHEAD_SOURCE_ASSETS});
    engine::Scene& scene = world.CreateScene("Game");
    PerkSelectionPopupView* view = nullptr;
    std::vector<std::string> picked;

    PerkPopupView() {
        // Makes these assets the current ones before the template is instantiated. The destructor
        // sets them back to null, since they die with the fixture.
        engine::resources::Use(assets.get());
        world.SetActiveScene(scene);
        view = assets->Instantiate("PerkSelectionPopupView", scene).GetComponent<PerkSelectionPopupView>();
        view->SetCardSelected([this](const std::string& id) { picked.push_back(id); });
        view->Show();
        Frame();
    }
    ~PerkPopupView() override {
        for (auto* root : scene.Roots()) root->Destroy();
        engine::resources::Use(nullptr);
    }
    // Input is closed after the world has run, so a press or release is still there for the frame
    // that has to react to it.
    void Frame() {
        world.Frame(1.0 / 60.0);
        input.EndFrame();
    }
    // Searches the scene on each call, because a new draw replaces the cards and makes earlier
    // pointers stale.
    std::vector<PerkCardView*> Cards() { return scene.FindAll<PerkCardView>(); }
    // Presses and releases at the centre of the control, with a frame after each so that both are
    // noticed. Returns false when the interface does not list the object as reachable. It leaves
    // the loop right after the tap, as the callback may have replaced the controls.
    bool Tap(engine::GameObject& object) {
        for (auto& control : ui.ReachableControls())
            if (control.object.Get() == &object) {
                const glm::vec2 at = (control.rect.min + control.rect.max) * 0.5f;
                input.PressPointer(at);
                Frame();
                input.ReleasePointer(at);
                Frame();
                return true;
            }
        return false;
    }
    // Delays grow by 0.1 s for each card: 0, 0.1 and 0.2 for three.
    static std::vector<PerkCardData> Offer(std::vector<std::string> ids) {
        std::vector<PerkCardData> cards;
        double delay = 0;
        for (auto& id : ids) {
            cards.push_back({id, "Title " + id, "Does " + id, "perk_rail", delay});
            delay += 0.1;
        }
        return cards;
    }
};

TEST_F(PerkPopupView, CardsShowTheirPerksAndATapOnACardPicksThatPerk) {
    view->SetSelectionCountText("Select Perk (1/2)");
    view->ShowCards(Offer({"rail_short", "worker_quick", "mine_fast"}));
    Frame();
    auto cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[1]->PerkId(), "worker_quick");
    std::vector<std::string> texts;
    for (auto* text : scene.FindAll<engine::ui::Text>()) texts.push_back(text->text);
    for (const char* expected : {"Select Perk (1/2)", "Title worker_quick", "Does mine_fast"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;

    world.Frame(0.5);  // the cards' entrances end
    ASSERT_TRUE(Tap(cards[1]->Owner()));
    EXPECT_EQ(picked, std::vector<std::string>{"worker_quick"});
}

// The callback asks for new cards while the tapped card is still handling its tap, so the view has
// to survive replacing the very card that called it.
TEST_F(PerkPopupView, ANewDrawReplacesTheCardsEvenFromInsideACardsTap) {
    view->ShowCards(Offer({"a", "b", "c"}));
    world.Frame(0.5);
    // As the presenter does: the pick draws again straight away.
    view->SetCardSelected([this](const std::string& id) {
        // Stored before the redraw, because the id is a reference and may belong to the card about
        // to be replaced.
        picked.push_back(id);
        view->ShowCards(Offer({"d", "e"}));
    });
    ASSERT_TRUE(Tap(Cards()[0]->Owner()));
    // One more frame before counting: two cards must remain, with none of the three old ones left
    // among them.
    Frame();
    auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->PerkId(), "d");
    EXPECT_EQ(picked, std::vector<std::string>{"a"});
}

}  // namespace
