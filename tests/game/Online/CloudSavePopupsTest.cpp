/*
 * Shows the cloud save popups from the game's own assets and checks their texts, what their
 * buttons do and whether they ask to be hidden. PopupStand holds the world and the services that
 * the views get injected; its Show creates a popup, passes its parameters and runs one frame,
 * after which a test clicks buttons by path. Requests to open a link or hide a popup reach fakes
 * that record them. Dates depend on the current culture, so tests that look for a given clock time
 * set one first.
 */
#include "core/Formatting/DateFormat.h"
#include "core/Formatting/NumberFormat.h"
#include "core/ToastNotification/IToastService.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "engine/host/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/Online/CloudSavePopups.h"
#include "game/Online/CloudSaveRules.h"

#include "../../core/Popups/PopupServiceStub.h"
#include "../../platform/RecordingSystemLinks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Links = platform::testing::RecordingSystemLinks;

// Only notes the name, so a popup that asks to close can still be read afterwards.
struct Popups final : testing_fakes::PopupServiceStub {
    std::vector<core::PopupName> hidden;
    void Hidden(core::PopupName name) override { hidden.push_back(name); }
};

// Time and tweens are built on the world and the scene belongs to it, so the world is declared
// first and destroyed last.
struct PopupStand {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    engine::Tweens tweens{world};
    engine::Scene& scene = world.CreateScene("Menu");
    std::unique_ptr<engine::Assets> assets = engine::Assets::FromFolders({RAILHEAD_SOURCE_ASSETS});
    engine::Container container;
    Links links;
    Popups popups;

    PopupStand() {
        // Sets the assets for the whole process, not for this stand alone, so only one stand may
        // live at a time.
        engine::resources::Use(assets.get());
        world.SetActiveScene(scene);
        // Each fake is bound under the interface that the views ask for. The container refers to
        // the stand's own members, so the tests can read what was recorded.
        container.Bind<Links>().Under<platform::ISystemLinks>().FromInstance(links);
        container.Bind<Popups>().Under<core::IPopupService>().FromInstance(popups);
        container.Bind<engine::Settings>().Self().FromInstance(std::make_shared<engine::Settings>(
            engine::Settings::Load(std::filesystem::path(RAILHEAD_SOURCE_ASSETS) / "settings.yaml")));
    }
    ~PopupStand() {
        // Runs before any member is destroyed. The fakes are declared after the container and so
        // go before it; disposing here lets it finish while they still exist.
        container.Dispose();
        // Cleared before the assets member is freed, so that the shared pointer is not left
        // dangling.
        engine::resources::Use(nullptr);
    }
    template <typename View>
    View& Show(std::string_view name, std::shared_ptr<core::PopupParameters> parameters) {
        // Injection runs as a callback of Instantiate, so the view has its services before Show is
        // called on it.
        auto& made = assets->Instantiate(name, scene,
                                         [this](engine::GameObject& o) { container.InjectGameObject(o); });
        // The asset must carry the view on its root object.
        auto& view = *made.template GetComponent<View>();
        view.Show(parameters);
        world.Frame(1.0 / 60, false);
        return view;
    }
    // The path starts below the popup's own object, and both the child and its component must
    // exist.
    static engine::ui::Button& ButtonAt(core::Popup& popup, std::string_view path) {
        return *popup.Owner().FindByPath(path)->GetComponent<engine::ui::Button>();
    }
    static std::string TextAt(core::Popup& popup, std::string_view path) {
        return popup.Owner().FindByPath(path)->GetComponent<engine::ui::Text>()->text;
    }
};

// Keeps the instant and the offset apart: the time is in UTC, and the offset only shifts how it is
// shown.
game::CloudSaveMetadata MadeAt(std::int64_t unixSeconds, std::int32_t offsetMinutes) {
    game::CloudSaveMetadata meta;
    meta.UploadTime = std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds));
    meta.UtcOffsetMinutes = offsetMinutes;
    meta.Version = "1.0.0";
    return meta;
}

TEST(DateFormat, FollowsTheCultureAndTheClockOfTheOffset) {
    const auto at =
        std::chrono::system_clock::time_point(std::chrono::seconds(1'772'726'829));  // 16:07:09 UTC
    {
        core::ScopedCulture culture("en-US");
        // The text is searched for parts, not compared whole, so the order and separators of the
        // date may vary.
        const std::string text = core::FormatDateTime(at, 0);
        EXPECT_NE(text.find("2026"), std::string::npos) << text;
        EXPECT_NE(text.find("4:07:09"), std::string::npos) << text;
        EXPECT_NE(text.find("PM"), std::string::npos) << text;
        // 16:07:09 plus 120 minutes is 18:07:09, which a twelve-hour clock shows as 6:07:09.
        EXPECT_NE(core::FormatDateTime(at, 120).find("6:07:09"), std::string::npos) << "two hours east";
    }
    // Set only after the block above has ended the American culture, so the two never overlap.
    core::ScopedCulture culture("de-DE");
    const std::string text = core::FormatDateTime(at, 0);
    EXPECT_NE(text.find("16:07:09"), std::string::npos) << text;
    EXPECT_NE(text.find("2026"), std::string::npos) << text;
    EXPECT_EQ(text.find("PM"), std::string::npos) << text;
}

TEST(CloudSaveConflictPopup, ShowsBothDatesAndTakesOneAnswerOnly) {
    core::ScopedCulture culture("de-DE");
    PopupStand stand;
    std::vector<bool> answers;
    std::vector<bool> interactableDuringAnswer;
    // Filled once Show returns. The callback reads it by reference, which works because an answer
    // comes only from a later click.
    game::CloudSaveConflictPopupView* view = nullptr;
    auto resolve = [&](bool useCloud) {
        answers.push_back(useCloud);
        // Sampled inside the answer, which shows that both buttons were switched off before the
        // callback ran and not after it.
        for (const char* button : {"Panel/Cloud", "Panel/Local"})
            interactableDuringAnswer.push_back(PopupStand::ButtonAt(*view, button).IsInteractable());
    };
    const auto cloud = MadeAt(1'772'726'829, 60);
    const auto local = MadeAt(1'772'640'000, 60);
    view = &stand.Show<game::CloudSaveConflictPopupView>(
        "CloudSaveConflictPopupView",
        std::make_shared<game::CloudSaveConflictPopupParameters>(cloud, local, resolve));
    EXPECT_EQ(PopupStand::TextAt(*view, "Panel/Cloud/Date"), core::FormatDateTime(cloud.UploadTime, 60));
    EXPECT_EQ(PopupStand::TextAt(*view, "Panel/Local/Date"), core::FormatDateTime(local.UploadTime, 60));
    // The popup applies the offset of the save: 16:07:09 plus 60 minutes is 17:07:09.
    EXPECT_NE(PopupStand::TextAt(*view, "Panel/Cloud/Date").find("17:07:09"), std::string::npos);

    // Three clicks on both buttons, of which only the first may count.
    PopupStand::ButtonAt(*view, "Panel/Cloud").Click();
    PopupStand::ButtonAt(*view, "Panel/Local").Click();
    PopupStand::ButtonAt(*view, "Panel/Cloud").Click();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // One answer times two buttons gives two entries; a second answer would have added two more.
    EXPECT_EQ(interactableDuringAnswer, (std::vector<bool>{false, false})) << "dead before the answer runs";
    EXPECT_TRUE(stand.popups.hidden.empty()) << "taking the cloud copy restarts the game, which removes it";
}

TEST(CloudSaveConflictPopup, ClosesWhenThePlayerKeepsTheLocalSave) {
    PopupStand stand;
    std::vector<bool> answers;
    auto& view = stand.Show<game::CloudSaveConflictPopupView>(
        "CloudSaveConflictPopupView",
        std::make_shared<game::CloudSaveConflictPopupParameters>(
            MadeAt(0, 0), MadeAt(0, 0), [&](bool useCloud) { answers.push_back(useCloud); }));
    PopupStand::ButtonAt(view, "Panel/Local").Click();
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Keeping the local save does not restart the game, so the popup must ask to be hidden itself,
    // and only once.
    EXPECT_EQ(stand.popups.hidden, std::vector{core::PopupName::CloudSaveConflict});
}

TEST(NewVersionAvailablePopup, NamesTheCloudVersionAndOpensTheStorePage) {
    PopupStand stand;
    auto& view = stand.Show<game::NewVersionAvailablePopupView>(
        "NewVersionAvailablePopupView", std::make_shared<game::NewVersionAvailablePopupParameters>("1.3.0"));
    EXPECT_EQ(PopupStand::TextAt(view, "Panel/Message"),
              "Your cloud save was made by Railhead 1.3.0, which is newer than this game. Update to go on "
              "with it.");
    PopupStand::ButtonAt(view, "Panel/Update").Click();
    // The exact list also shows that one click opens the page once.
    EXPECT_EQ(stand.links.opened, std::vector<std::string>{
                                      "https://play.example.com/store/apps/details?id=com.quenbry.railhead"});
    EXPECT_TRUE(stand.popups.hidden.empty()) << "it has no close of its own";
}

}  // namespace
