/*
 * Checks prompts at three levels: a single entry with its saved record, a group that orders and
 * filters entries, and the service that shows them one after another. The entries come from the
 * real factories and repository, while the clock and the conditions are in the test's hands. The
 * queue tests fill the configuration first and then call Begin, which builds the service from it.
 * From there, opening the main menu starts a run, closing a prompt lets the next one up, and the
 * scene tracker decides whether the normal prompts may be offered.
 */
#include "core/FakeAppStateHandler.h"
#include "core/LogCapture.h"
#include "core/Popups/PopupEvents.h"
#include "core/Popups/PopupServiceStub.h"
#include "core/RecordingAnalyticsSender.h"
#include "core/Timers/ITimeProvider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/FakeCommandApplier.h"
#include "game/Prompts/PromptEntry.h"
#include "game/Prompts/PromptFactories.h"
#include "game/Prompts/PromptGroup.h"
#include "game/Prompts/PromptRepository.h"
#include "game/Prompts/PromptService.h"
#include "game/SaveGame/Save.h"
#include "game/Tutorial/TutorialTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace game {
namespace {

struct Clock final : core::ITimeProvider {
    // Time stands still unless a test moves it. Starting at 1000 keeps a first show distinct from
    // the timestamp of 0 that a cooldown reset leaves.
    std::int64_t seconds = 1000;
    std::int64_t CurrentTimeMilliseconds() const override { return seconds * 1000; }
    std::int64_t CurrentTimeSeconds() const override { return seconds; }
};

/// `ConditionNeverData` never holds, every other record holds; every evaluation is counted.
struct Conditions final : IConditionFactory {
    int evaluations = 0;
    struct Condition final : ICondition {
        bool holds;
        // Points at the factory's counter, so one number covers the conditions of all prompts, and
        // the factory has to outlive them.
        int* evaluations;
        bool ConditionResolved() override {
            ++*evaluations;
            return holds;
        }
        std::string GetUnresolvedDescription() override { return {}; }
    };
    std::unique_ptr<ICondition> Create(const IEntry&, const IConditionData* data,
                                       ConditionProviders*) override {
        auto condition = std::make_unique<Condition>();
        // The cast also gives null for a null record, so a condition without data holds.
        condition->holds = !dynamic_cast<const ConditionNeverData*>(data);
        condition->evaluations = &evaluations;
        return condition;
    }
};

template <typename Record>
std::unique_ptr<IConditionData> Record_() {
    return std::make_unique<Record>();
}

// Leaves the unlock, dismiss and updater lists empty. Such a prompt unlocks at the first update of
// its group and is dismissed at the first update after it was shown.
std::shared_ptr<PromptConfigData> Config(std::string group, int priority, int cooldown = 0,
                                         core::PopupName popup = core::PopupName::TestPromptPopup) {
    auto config = std::make_shared<PromptConfigData>();
    config->GroupId = std::move(group);
    config->CooldownInSeconds = cooldown;
    auto data = std::make_unique<StaticPromptPriorityData>();
    data->Priority = priority;
    config->PriorityCalculatorData = std::move(data);
    config->PromptPopup = popup;
    return config;
}

struct Prompts : ::testing::Test {
    gametest::FakeCommandApplier save;
    PromptRepository repository{save};
    Clock clock;
    Conditions conditions;
    PriorityCalculatorFactory priorities;
    UpdaterFactory updaters;
    // Built from the members above, so it has to be declared after them.
    PromptEntryFactory entries{repository, priorities, conditions, updaters, clock};
};

TEST_F(Prompts, ACooldownRunsFromTheLastShowAndTheRecordSurvivesARebuild) {
    auto prompt = entries.Create("Ask", Config("Home", 0, 60));
    EXPECT_FALSE(prompt->IsOnCooldown()) << "never shown";
    prompt->MarkDisplayed(true);
    // Shown at 1000 with 60 seconds of cooldown: second 1059 is still inside, and 1060 is already
    // free.
    for (auto [at, onCooldown] : {std::pair{1059, true}, {1060, false}}) {
        clock.seconds = at;
        EXPECT_EQ(prompt->IsOnCooldown(), onCooldown) << at;
    }
    // The clock still stands at 1060 from the loop, which becomes the time of this second show.
    prompt->MarkDisplayed(false);

    // A new entry with the same id takes up the stored record, so the state and counts belong to
    // the id and not to the object.
    auto again = entries.Create("Ask", Config("Home", 0, 60));
    const PromptData data = again->GetData();
    EXPECT_EQ(data.CurrentState, PromptState::Displayed);
    EXPECT_EQ(data.DisplayCount, 2);
    EXPECT_EQ(data.LastDisplayTimestamp, 1060);
    EXPECT_TRUE(data.HighPriorityQueueUsed) << "a later normal show does not clear the flag";

    // The stored state 7 matches no known state, and the record loads as Available instead of
    // failing.
    save.save.PromptSave.Prompts.Set("Odd", PromptDto{7, 1, 5, false});
    EXPECT_EQ(repository.Load("Odd").CurrentState, PromptState::Available) << "an unknown state starts over";
    repository.Delete("Ask");
    EXPECT_EQ(entries.Create("Ask", Config("Home", 0))->GetData().DisplayCount, 0);
}

TEST_F(Prompts, UnlockStopsAtTheFirstFailingConditionWhileDismissEvaluatesThemAll) {
    auto config = Config("Home", 0);
    config->UnlockConditionData.push_back(Record_<ConditionNeverData>());
    config->UnlockConditionData.push_back(Record_<AlwaysAvailableData>());
    config->DismissConditionData.push_back(Record_<ConditionNeverData>());
    config->DismissConditionData.push_back(Record_<AlwaysAvailableData>());
    auto prompt = entries.Create("Ask", config);
    EXPECT_FALSE(prompt->ShouldUnlock());
    // The first condition fails, so the second is never asked.
    EXPECT_EQ(conditions.evaluations, 1);
    EXPECT_FALSE(prompt->ShouldDismiss());
    // Two more evaluations, 1 + 2 = 3: the dismiss list is gone through to its end even though its
    // first condition has already failed.
    EXPECT_EQ(conditions.evaluations, 3);
    EXPECT_TRUE(entries.Create("Empty", Config("Home", 0))->ShouldDismiss()) << "no conditions hold";
}

TEST_F(Prompts, AGroupUnlocksShowsInPriorityOrderAndDismissesWhatWasShown) {
    PromptGroup group("Home", 0, /*shouldResetCooldown=*/false, /*useHighPriorityQueue=*/true);
    auto low = entries.Create("Low", Config("Home", 1, 60));
    auto tieA = entries.Create("TieA", Config("Home", 5));
    auto tieB = entries.Create("TieB", Config("Home", 5));
    // A bare configuration has no priority record at all, which places it behind even the lowest
    // number.
    auto none = entries.Create("None", std::make_shared<PromptConfigData>());
    for (auto* prompt : {low.get(), tieA.get(), tieB.get(), none.get()}) group.AddPrompt(*prompt);

    auto ids = [](const std::vector<IPrompt*>& queue) {
        std::vector<std::string> out;
        for (auto* prompt : queue) out.push_back(prompt->Id());
        return out;
    };
    EXPECT_EQ(ids(group.UpdateGroupAndReturnQueue()),
              (std::vector<std::string>{"TieA", "TieB", "Low", "None"}))
        << "no unlock conditions unlock at once; ties keep their order; no priority ranks last";
    // The argument marks the show as one of the high-priority pass. The next update finds Low
    // displayed with nothing to wait for and dismisses it.
    low->MarkDisplayed(true);
    EXPECT_EQ(ids(group.UpdateGroupAndReturnPriorityQueue()),
              (std::vector<std::string>{"TieA", "TieB", "None"}))
        << "shown by the high-priority pass, never there again; shown with no dismiss list, dismissed";
    EXPECT_EQ(low->CurrentState(), PromptState::Dismissed);

    // The group follows changes made on the prompt itself, with no update in between: TieA goes to
    // the end of the available list, and TieB leaves the unlocked one.
    tieA->ForceChangeState(PromptState::Available);
    EXPECT_EQ(group.AvailablePrompts().back(), tieA.get());
    tieB->ForceChangeState(PromptState::Dismissed);
    EXPECT_EQ(ids(group.UnlockedPrompts()), (std::vector<std::string>{"None"}));
}

TEST_F(Prompts, UpdatersRunOnTheirEventsInTheirStates) {
    auto config = Config("Home", 0);
    UpdaterSubscription reset;
    // This subscription names no state, so it runs on its event even when the prompt is dismissed,
    // as it is further down.
    reset.TriggerEvents = {TriggerEvent::AfterDisplay};
    reset.UpdaterData = std::make_unique<ResetPromptData>();
    config->UpdaterSubscriptions.push_back(std::move(reset));
    UpdaterSubscription cooldown;
    cooldown.TriggerEvents = {TriggerEvent::MenuOpen};
    // With SpecifyState set, the updater runs only in the states marked here; the same event does
    // nothing while the prompt is displayed.
    cooldown.SpecifyState = true;
    cooldown.Dismissed = true;
    cooldown.UpdaterData = std::make_unique<ResetCooldownData>();
    config->UpdaterSubscriptions.push_back(std::move(cooldown));
    auto prompt = entries.Create("Ask", config);
    std::vector<PromptState> announced;
    auto listening = prompt->OnStateChanged.Subscribe([&](PromptState state) { announced.push_back(state); });

    prompt->MarkDisplayed(true);
    prompt->TriggerEvent(TriggerEvent::MenuOpen);
    EXPECT_EQ(prompt->GetData().LastDisplayTimestamp, 1000) << "the cooldown reset runs only while dismissed";
    prompt->ChangeState(PromptState::Dismissed);
    prompt->TriggerEvent(TriggerEvent::MenuOpen);
    EXPECT_EQ(prompt->GetData().LastDisplayTimestamp, 0);

    // MarkDisplayed does not raise this event by itself, which is why the earlier show left the
    // record in place until now.
    prompt->TriggerEvent(TriggerEvent::AfterDisplay);
    const PromptData data = prompt->GetData();
    EXPECT_EQ(data.CurrentState, PromptState::Available);
    EXPECT_EQ(data.DisplayCount, 0);
    EXPECT_TRUE(data.HighPriorityQueueUsed) << "a reset keeps the high-priority mark";
    EXPECT_EQ(announced, (std::vector<PromptState>{PromptState::Dismissed, PromptState::Available}))
        << "a show is not announced";
}

// ---------------------------------------------------------------------------------------------
// The queue, over a popup stack of plain objects.

class FakePopup final : public core::Popup {
public:
    core::PopupName name = core::PopupName::None;
    core::PopupName GetPopupName() const override { return name; }
};

// Stands in for the popup stack: Show creates a real popup object in the scene and announces it
// through the popup events. A name that was not registered is logged and gives back an empty
// result, which is how a test makes a show fail.
struct Popups final : testing_fakes::PopupServiceStub {
    engine::Scene* scene = nullptr;
    core::PopupEvents* events = nullptr;
    std::set<core::PopupName> registered;
    std::vector<std::string> shown;  // prompt ids, in order
    // Holds one handle for each name, so a newer popup replaces the older one of the same name,
    // and a destroyed popup is noticed instead of being used.
    std::map<core::PopupName, engine::Handle<core::Popup>> open;

    core::ShownPopup Show(core::PopupName name, std::shared_ptr<core::PopupParameters> parameters) override {
        if (!registered.contains(name)) {
            engine::log::Error("Popup with name {} not found", core::ToString(name));
            return {};
        }
        auto& popup = scene->CreateObject(core::ToString(name)).AddComponent<FakePopup>();
        popup.name = name;
        // The main menu is opened without parameters, so the cast gives null and only prompts
        // enter the list.
        if (auto* prompt = dynamic_cast<PromptPopupParameters*>(parameters.get()))
            shown.push_back(prompt->PromptEntry->Id());
        engine::Handle<core::Popup> handle(&popup);
        open[name] = handle;
        // Published last, so a listener that reacts at once already finds the id and the handle
        // recorded.
        events->PublishShow(handle);
        return {handle, nullptr};
    }
    void Hide(core::PopupName name) override {
        // Looking up a name that was never shown creates an empty handle, and the null check turns
        // hiding it into nothing.
        if (auto* popup = open[name].Get()) popup->Hide();
    }
};

using Recorder = core::testing::RecordingAnalyticsSender;

struct Tracker final : ITutorialTrackerService {
    bool running = false;
    bool IsRunningAnyTutorial() const override { return running; }
    void SetRunningAnyTutorial(bool value) override { running = value; }
    bool GetTutorialComplete(TutorialType) const override { return true; }
    int GetTutorialStepComplete(TutorialType) const override { return -1; }
};

// Adds a world, a menu scene and the prompt service to the entry fixture. The configuration stays
// open to changes until Begin.
struct Queue : Prompts {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scene = world.CreateScene("Menu");
    engine::Time time{world};
    core::PopupEvents events;
    Popups popups;
    Recorder analytics;
    Tracker tutorial;
    core::testing::FakeAppStateHandler appState;
    PromptSystemSceneConfig sceneConfig;
    PromptGroupsConfig groups;
    PromptsConfig promptsConfig;
    std::unique_ptr<PromptSceneTracker> tracker;
    std::unique_ptr<PromptService> service;

    Queue() {
        world.SetActiveScene(scene);
        // The popup fake needs both pointers before its first Show, which creates an object in the
        // scene and publishes to the events.
        popups.scene = &scene;
        popups.events = &events;
        popups.registered = {core::PopupName::MainMenu, core::PopupName::TestPromptPopup};
        // For the Menu scene this sets a cooldown of 300 seconds and at most two prompts to a run;
        // after a run, Game has to be loaded before normal prompts are offered again.
        sceneConfig.SceneConfigs.push_back({"Menu", 300, 2, 1, {"Game"}});
        // The list names the class of the popups that offer the group. The main menu is a
        // FakePopup here, so opening it offers Home.
        groups.PromptGroupsData.push_back({"Home", {"FakePopup"}, {}, 10, false, false});
    }
    // Moves the contents out of the configuration passed in, so it must be complete before the
    // call and not be used afterwards.
    void Add(std::string id, std::shared_ptr<PromptConfigData> config) {
        auto asset = std::make_shared<PromptConfigAsset>();
        asset->Id = std::move(id);
        asset->PromptConfigData = std::move(*config);
        promptsConfig.PromptsConfigData.push_back(asset);
    }
    // The tracker comes first because the service is built with a reference to it. A test that
    // changes the scene or group settings does so before this call.
    void Begin() {
        tracker = std::make_unique<PromptSceneTracker>(sceneConfig, clock, world);
        service = std::make_unique<PromptService>(groups, promptsConfig, entries, repository, *tracker,
                                                  tutorial, analytics, popups, events, appState, time);
        service->Initialize();
    }
    // Disposes the service while the popups, events and world it was given are still alive.
    ~Queue() override {
        if (service) service->Dispose();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(1.0 / 60.0, false);
    }
    // Showing the menu is what sets off a run; the three frames give the service time to reach its
    // first prompt or to finish without one.
    void OpenMenu() {
        popups.Show(core::PopupName::MainMenu, nullptr);
        Frames(3);
    }
    // Closes whatever is open besides the menu. With no prompt open it only steps the frames, so a
    // test may call it once more than needed.
    void CloseTop() {
        for (auto& [name, popup] : popups.open)
            if (name != core::PopupName::MainMenu && popup && !popup.Get()->IsDestroyed())
                popup.Get()->Hide();
        Frames(3);
    }
};

TEST_F(Queue, AFailedShowIsLoggedCountedAsDisplayedAndTheQueueGoesOn) {
    // Priority 20 puts this prompt ahead of Works, so the failure comes first and the queue has to
    // get past it.
    Add("Broken", Config("Home", 20, 0, core::PopupName::RateUs));  // registered nowhere here
    Add("Works", Config("Home", 10));
    // A prompt no menu offers, whose after-display updater counts the shows that went up.
    groups.PromptGroupsData.push_back({"Elsewhere", {}, {}, 0, false, false});
    auto watcher = Config("Elsewhere", 0);
    UpdaterSubscription afterDisplay;
    afterDisplay.TriggerEvents = {TriggerEvent::AfterDisplay};
    // Forces a state only if its condition holds, and this one never does. The watcher therefore
    // stays as it is, while each run of the updater adds one to the evaluation count.
    auto never = std::make_unique<ForceChangeStateData>();
    never->Conditions.push_back(Record_<ConditionNeverData>());
    afterDisplay.UpdaterData = std::move(never);
    watcher->UpdaterSubscriptions.push_back(std::move(afterDisplay));
    Add("Watcher", watcher);
    // With room for a single prompt, Works appears only because the failed show does not use up
    // the limit.
    sceneConfig.SceneConfigs[0].DisplayLimit = 1;
    Begin();
    core::testing::LogCapture log;
    OpenMenu();
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"Works"}));
    EXPECT_EQ(conditions.evaluations, 1) << "only the show that went up runs the after-display updaters";
    // Analytics count both prompts as displayed, the failed one included.
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"PromptDisplayed", "PromptDisplayed"}));
    EXPECT_EQ(service->GetPromptById("Broken")->GetData().DisplayCount, 1);
    EXPECT_EQ(log.Errors("Failed to show prompt"), 1) << "an error line, and no crash";
}

TEST_F(Queue, OnePromptAtATimeUpToTheLimitAndTheSceneWaitsForItsUpdaterAndCooldown) {
    for (const char* id : {"A", "B", "C"}) Add(id, Config("Home", 0));
    Begin();
    tracker->OnSceneLoaded("Menu");
    OpenMenu();
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"A"})) << "the next waits for this one to close";
    CloseTop();
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"A", "B"}));
    CloseTop();
    // C is left over and stays available for a later run.
    EXPECT_EQ(popups.shown.size(), 2u) << "the menu's limit is two";

    OpenMenu();
    EXPECT_EQ(popups.shown.size(), 2u) << "no load of the game since";
    // The load of Game meets one of the two demands; the clock has not moved since the first run,
    // so the cooldown still holds the queue back.
    tracker->OnSceneLoaded("Game");
    tracker->OnSceneLoaded("Menu");
    OpenMenu();
    EXPECT_EQ(popups.shown.size(), 2u) << "within the global cooldown";
    // Now 301 seconds have passed since the run at 1000, more than the 300 required. A and B were
    // dismissed after their shows, so C is the only one left.
    clock.seconds += 301;
    OpenMenu();
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Queue, TheHighPriorityPassGoesFirstAndPastTheGateAndACancelEndsTheRunAfterItsPopup) {
    // The last flag puts this group into the high-priority pass.
    groups.PromptGroupsData.push_back({"Hot", {"FakePopup"}, {}, 20, false, true});
    sceneConfig.SceneConfigs[0].DisplayLimit = 3;
    for (const char* id : {"H1", "H2"}) Add(id, Config("Hot", 0));
    Add("N1", Config("Home", 3));
    Add("N2", Config("Home", 2));
    Add("N3", Config("Home", 1));
    Begin();
    tracker->OnSceneLoaded("Menu");
    OpenMenu();
    // Each close lets the next prompt up; the third finds the limit used, so N2 and N3 do not
    // appear.
    CloseTop();
    CloseTop();
    CloseTop();
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"H1", "H2", "N1"}))
        << "the high pass first; the normal pass has what is left of the limit of three";

    // At 1200 only 200 of the 300 seconds have passed and Game has not been loaded, so the gate is
    // shut for the normal pass.
    clock.seconds += 200;
    // Joins the running service, with no need to build it again.
    service->AddPrompt("H3", Config("Hot", 0));
    OpenMenu();
    CloseTop();
    EXPECT_EQ(popups.shown.back(), "H3") << "the high pass runs while the scene's gate is shut";
    EXPECT_EQ(popups.shown.size(), 4u) << "the gate then stops the run";

    tracker->OnSceneLoaded("Game");
    tracker->OnSceneLoaded("Menu");
    // At 1350 the queue would still be shut if the gated run at 1200 had restarted the cooldown;
    // counted from 1000, it is open.
    clock.seconds += 150;  // 350 s after the first run, 150 s after the gated one
    OpenMenu();
    EXPECT_EQ(popups.shown.back(), "N2") << "the gated run left the scene's record alone";
    // N2 is still open at this point. Without the cancel, N3 would follow it, since the limit of
    // three leaves room.
    service->CancelTriggerPromptQueue();
    CloseTop();
    EXPECT_EQ(popups.shown.size(), 5u) << "a cancel ends the run once the open prompt closes";
    // The cancelled run counts as a run, so the cooldown and the wait for Game begin anew.
    EXPECT_FALSE(tracker->CanShowQueue()) << "and the scene's record is marked all the same";
}

TEST_F(Queue, NothingIsOfferedWhileATutorialRunsAndTheTriggerIsArmedAgain) {
    Add("A", Config("Home", 0));
    Begin();
    // The flag is on only while the menu opens, so what is checked is the decision made at that
    // moment.
    tutorial.running = true;
    OpenMenu();
    tutorial.running = false;
    EXPECT_TRUE(popups.shown.empty());
    EXPECT_TRUE(analytics.events.empty());
    // The clock has not moved and Game was not loaded in between, so A can appear only if the
    // skipped opening was not recorded as a run of the scene.
    OpenMenu();
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"A"})) << "the trigger was armed again";
}

}  // namespace
}  // namespace game
