/*
 * Plays toast messages through simulated frames and reads the outcome back from the scene. The
 * fixture instantiates the ToastHost template in a world with a simulated wall clock; tests ask
 * its service for toasts, advance time with Run and inspect message, alpha and position of the
 * views they find. A finished toast shows as an empty view list, so a view pointer fetched before
 * that must not be used afterwards.
 */
#include "core/LogCapture.h"
#include "core/ToastNotification/ToastService.h"
#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Toasts : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Tweens tweens{world};
    std::unique_ptr<engine::Assets> assets = engine::Assets::FromFolders(
        {std::string(RAILHEAD_TEST_DATA) + "/core/ToastNotification/fixtures", RAILHEAD_SOURCE_ASSETS});
    engine::Scene& scene = world.CreateScene("Entry");
    core::ToastService& service = *assets->Instantiate("ToastHost", scene).GetComponent<core::ToastService>();

    // The small slack absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and
    // without it Run(1.0) would play an eleventh frame.
    void Run(double seconds, double frame = 0.1) {
        for (double at = 0; at < seconds - 1e-9; at += frame) world.Frame(frame);
    }
    std::vector<core::ToastView*> Views() { return world.FindAll<core::ToastView>(); }
    engine::ui::RectTransform& Container(core::ToastView& view) {
        return *engine::ui::RectTransform::Of(*view.Owner().FindChild("Container"));
    }
    float Alpha(core::ToastView& view) {
        return view.Owner().FindChild("Container")->GetComponent<engine::ui::CanvasGroup>()->alpha;
    }
    std::string Message(core::ToastView& view) {
        return view.Owner().FindByPath("Container/Message")->GetComponent<engine::ui::Text>()->text;
    }
};

TEST_F(Toasts, ANewMessageTakesOverTheToastOnScreen) {
    service.ShowToast("Not enough coins!", 2.0f);
    Run(1.0);
    service.ShowToast("Not enough gems!", 2.0f);
    ASSERT_EQ(Views().size(), 1u);
    auto* view = Views()[0];
    EXPECT_EQ(Message(*view), "Not enough gems!");
    EXPECT_FLOAT_EQ(Alpha(*view), 1.0f) << "the fade starts over";
    // By now 2.5 seconds have passed since the first toast, so a first fade still running would
    // have removed the view.
    Run(1.5);
    EXPECT_EQ(Views().size(), 1u) << "the second fade has not ended yet";
    Run(0.6);
    EXPECT_TRUE(Views().empty());
}

TEST_F(Toasts, ToastsPlayWhileTheGameIsPaused) {
    world.Clock().SetTimeScale(0);
    service.ShowToast("Paused", 2.0f);
    auto* view = Views().at(0);
    const glm::vec2 start = Container(*view).anchoredPosition;
    Run(1.0);
    EXPECT_LT(Alpha(*view), 1.0f);
    EXPECT_GT(Container(*view).anchoredPosition.y, start.y) << "it drifts up";
    Run(1.1);
    EXPECT_TRUE(Views().empty());
}

TEST_F(Toasts, AfterTheFadeANewToastStartsAfresh) {
    service.ShowToast("First", 1.0f, {0, 40, 0});
    auto* first = Views().at(0);
    const glm::vec2 shifted = Container(*first).anchoredPosition;
    Run(0.9);
    EXPECT_EQ(Views().size(), 1u);
    Run(0.2);
    EXPECT_TRUE(Views().empty()) << "a duration of 1 fades in one second, and the drift is cut short there";

    service.ShowToast("Second", 2.0f);
    auto* second = Views().at(0);
    EXPECT_FLOAT_EQ(Alpha(*second), 1.0f);
    // The first toast began 40 above the template because of its offset. Taking 40 off gives the
    // template's own height, so neither offset nor drift carries over.
    EXPECT_FLOAT_EQ(Container(*second).anchoredPosition.y, shifted.y - 40.0f) << "from the template's place";
}

TEST_F(Toasts, AServiceWithoutATemplateSaysSo) {
    auto& bare = scene.CreateObject("Bare").AddComponent<core::ToastService>();
    core::testing::LogCapture log;
    bare.ShowToast("Nowhere", 2.0f);
    EXPECT_EQ(log.Errors("no toast template"), 1);
}

}  // namespace
