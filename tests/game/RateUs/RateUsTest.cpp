/*
 * Plays the three ways through the rate popup and checks, for each, the addresses opened, the
 * stored flag and the analytics events. One recorder object stands in for the analytics sender,
 * the system links and the popup service, so the rate service and the view report into the same
 * place. The recorder also reads the repository at the instant the popup is hidden, which turns
 * the order of storing and hiding into a value that can be compared. One fixture serves all three
 * cases, so the loop resets the shared state before playing each.
 */
#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/Popups/PopupServiceStub.h"
#include "engine/host/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/FakeCommandApplier.h"
#include "game/RateUs/RateUs.h"
#include "game/SaveGame/RateUsRepository.h"
#include "platform/SystemLinks.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct Recorder : core::IAnalyticsEventsSender, platform::ISystemLinks, testing_fakes::PopupServiceStub {
    std::vector<std::string> events, opened, hidden;
    bool flagWhenHidden = false;
    IRateUsRepository* repository = nullptr;

    void RecordEvent(std::string_view name) override { events.emplace_back(name); }
    void RecordEvent(std::string_view name, const core::AnalyticsParameters&) override {
        events.emplace_back(name);
    }
    bool OpenUrl(std::string_view address) override {
        opened.emplace_back(address);
        return true;
    }
    bool OpenNotificationSettings() override { return true; }
    void CopyToClipboard(std::string_view) override {}
    void Hidden(core::PopupName) override {
        hidden.emplace_back("RateUs");
        // A check made after the click could not tell whether the flag was stored before or after
        // the popup went, so it is sampled here. The pointer must be set before a popup is hidden,
        // which SetUp does.
        flagWhenHidden = repository->IsRateDone();
    }
};

struct RateUs : ::testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scene = world.CreateScene("Menu");
    gametest::FakeCommandApplier save;
    RateUsRepository repository{save};
    engine::Settings settings =
        engine::Settings::Load(std::filesystem::path(RAILHEAD_SOURCE_ASSETS) / "settings.yaml");
    Recorder recorder;
    // Members are built in declaration order, so the repository, the recorder and the settings
    // must stay above this service.
    RateUsService service{repository, recorder, settings};
    RateUsPopupView& popup = scene.CreateObject("RateUsPopupView").AddComponent<RateUsPopupView>();

    void SetUp() override {
        recorder.repository = &repository;
        popup.Construct(service, recorder, recorder);
    }
};

TEST_F(RateUs, EachPathOpensWhatItSaysSetsTheFlagAndRecordsItsEvents) {
    struct Case {
        std::string name;
        std::function<void(RateUsPopupView&)> play;
        std::vector<std::string> opened;
        bool flag;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {"rate",
         [](RateUsPopupView& p) { p.OnRateUsButtonClicked(); },
         {"https://play.example.com/store/apps/details?id=com.quenbry.railhead"},
         true,
         {"rate_us_yes"}},
        {"feedback",
         [](RateUsPopupView& p) {
             p.OnCloseButtonClicked();
             p.LeaveFeedback();
         },
         {"mailto:feedback@example.com?subject=Railhead%20feedback"},
         true,
         {"rate_us_no", "feedback_yes"}},
        {"neither",
         [](RateUsPopupView& p) {
             p.OnCloseButtonClicked();
             p.DontLeaveFeedback();
         },
         {},
         false,
         {"rate_us_no", "feedback_no"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases leave the flag true; without this reset "neither" would start with
        // it set and could not end with the expected false.
        save.save.RateUsSave.HideForever = false;
        recorder.events.clear();
        recorder.opened.clear();
        recorder.hidden.clear();
        c.play(popup);
        EXPECT_EQ(recorder.opened, c.opened);
        EXPECT_EQ(repository.IsRateDone(), c.flag);
        EXPECT_EQ(recorder.flagWhenHidden, c.flag);  // set before the popup goes
        EXPECT_EQ(recorder.events, c.events);
        // Also proves that flagWhenHidden was written in this case, since that field is not reset
        // between cases. The feedback and neither paths press two buttons yet hide the popup once.
        EXPECT_EQ(recorder.hidden.size(), 1u);
    }
    EXPECT_EQ(save.writeRequests, 0);  // the flag waits for the next write
}

}  // namespace
}  // namespace game
