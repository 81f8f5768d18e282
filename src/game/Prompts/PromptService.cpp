/*
 * Chooses which prompts appear over a menu and shows them one popup at a time. The service builds
 * groups and prompts from the config, then waits for a popup to be shown or to return to the top.
 * That event starts a coroutine run, which finds the groups for the popup's class and works
 * through their high-priority queue, then their normal one. The scene tracker supplies the display
 * limit and holds back the normal queue by cooldown and scene loads. A lock flag admits one run at
 * a time, so a run has to re-arm the triggers when it ends.
 */
#include "game/Prompts/PromptService.h"

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/DiExtensions/AppStateHandler.h"
#include "core/Popups/IPopupService.h"
#include "core/Popups/PopupEvents.h"
#include "core/Popups/PopupLoader.h"
#include "core/Timers/ITimeProvider.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/Prompts/PromptEntry.h"
#include "game/Prompts/PromptFactories.h"
#include "game/Tutorial/TutorialTypes.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

RAILHEAD_COMPONENT(game::PromptsInstaller);
RAILHEAD_COMPONENT(game::TestPromptPopup);
RAILHEAD_CONFIG(game::PromptGroupsConfig);
RAILHEAD_CONFIG(game::PromptsConfig);
RAILHEAD_CONFIG(game::PromptSystemSceneConfig);

namespace game {

// ---------------------------------------------------------------------------------------------
// The scene gate

PromptSceneTracker::PromptSceneTracker(const PromptSystemSceneConfig& config, core::ITimeProvider& time,
                                       engine::World& world)
    : _config(config), _time(time), _world(world) {
    // Turns the config around, from a scene with its updaters to an updater with the scenes it
    // counts for, so a scene load needs one lookup. If A lists B and C, the map holds B: [A] and
    // C: [A].
    for (const auto& scene : config.SceneConfigs)
        for (const auto& updater : scene.UpdaterScenes)
            _sceneOpenUpdatesSceneData[updater].push_back(scene.Scene);
}

void PromptSceneTracker::Start() {
    _sceneLoaded = _world.OnSceneLoaded([this](engine::Scene& scene) { OnSceneLoaded(scene.Name()); });
}

const PromptSceneConfig* PromptSceneTracker::Find(const std::string& scene) const {
    auto found = std::ranges::find(_config.SceneConfigs, scene, &PromptSceneConfig::Scene);
    return found == _config.SceneConfigs.end() ? nullptr : &*found;
}

// Makes a configured scene the current one, creating its record on the first visit. The scene must
// be in the config, since the result of Find is used unchecked; both callers test that first.
PromptSceneTracker::Data& PromptSceneTracker::Adopt(const std::string& scene) {
    auto [entry, added] = _sceneData.try_emplace(scene);
    // A scene allows its first run at once: its count starts at what it requires.
    if (added) entry->second.SceneUpdateCount = Find(scene)->UpdateCountRequired;
    _currentSceneName = scene;
    return entry->second;
}

// Counts the load for the scenes that list this one as an updater, then switches the current
// scene. A scene without a record is skipped, as its first visit starts with a full count anyway.
// With two loads required, a run that showed a prompt sets the count to 0, and two updater loads
// bring it back to 2.
void PromptSceneTracker::OnSceneLoaded(const std::string& sceneName) {
    if (auto found = _sceneOpenUpdatesSceneData.find(sceneName); found != _sceneOpenUpdatesSceneData.end())
        for (const auto& counted : found->second)
            if (auto record = _sceneData.find(counted); record != _sceneData.end())
                record->second.SceneUpdateCount += 1;
    // Cleared first, so that in a scene without config the display limit is 0 and MarkPromptShown
    // does nothing.
    _currentSceneName.reset();
    if (Find(sceneName)) Adopt(sceneName);
}

int PromptSceneTracker::GetDisplayLimit() const {
    if (!_currentSceneName) return 0;
    const PromptSceneConfig* config = Find(*_currentSceneName);
    return config ? config->DisplayLimit : 0;
}

bool PromptSceneTracker::CanShowQueue() {
    engine::Scene* active = _world.ActiveScene();
    const PromptSceneConfig* config = active ? Find(active->Name()) : nullptr;
    if (!config) return false;
    // The active scene may have loaded before Start hooked the load event, so it is adopted here.
    // This is why the check is not const and can change what GetDisplayLimit returns.
    if (!_currentSceneName) Adopt(active->Name());
    const Data& record = _sceneData[*_currentSceneName];
    if (record.SceneUpdateCount < config->UpdateCountRequired) return false;
    // The comparison is strict: with a cooldown of 60 and a last prompt at 1000, the gate is still
    // shut at 1060 and opens at 1061.
    return _time.CurrentTimeSeconds() > record.LastPromptTime + config->GlobalCooldownInSeconds;
}

void PromptSceneTracker::MarkPromptShown() {
    if (!_currentSceneName) return;
    auto record = _sceneData.find(*_currentSceneName);
    if (record == _sceneData.end()) return;
    record->second.LastPromptTime = _time.CurrentTimeSeconds();
    record->second.SceneUpdateCount = 0;
}

// ---------------------------------------------------------------------------------------------
// The service

PromptService::PromptService(PromptGroupsConfig& groups, PromptsConfig& prompts,
                             PromptEntryFactory& entryFactory, IPromptRepository& repository,
                             PromptSceneTracker& sceneTracker, ITutorialTrackerService& tutorialTracker,
                             core::IAnalyticsEventsSender& analytics, core::IPopupService& popupService,
                             core::IPopupEvents& popupEvents, core::IAppStateHandler& appStateHandler,
                             engine::Time& time)
    : _groupsConfig(groups),
      _promptsConfig(prompts),
      _entryFactory(entryFactory),
      _repository(repository),
      _promptSceneTracker(sceneTracker),
      _tutorialTracker(tutorialTracker),
      _analytics(analytics),
      _popupService(popupService),
      _popupEvents(popupEvents),
      _appStateHandler(appStateHandler),
      _time(time) {
    _appStateHandler.RegisterRestartable(*this);
}

// The order matters: GameStart reaches only prompts that Build has registered, and the popup
// handlers need the path maps that Build fills.
void PromptService::Initialize() {
    _promptSceneTracker.Start();
    Build();
    SendToAll(TriggerEvent::GameStart);
    _popupEvents.OnPopupShowEvent().Subscribe(_subscriptions, [this](const core::PopupRef& popup) {
        if (auto* live = popup.Get()) MenuOpenUpdate(*live);
    });
    _popupEvents.OnPopupReturnTopEvent().Subscribe(_subscriptions, [this](const core::PopupRef& popup) {
        if (auto* live = popup.Get()) MenuOpenUpdate(*live);
    });
    ArmQueueTrigger();
}

// The popup handlers and queue runs hold this service, so they are ended here, before its groups
// and prompts are destroyed.
void PromptService::Dispose() {
    _promptSceneTracker.Stop();
    _queueTriggers.clear();
    _subscriptions.End();
    _tasks.End();
    _appStateHandler.UnregisterRestartable(*this);
}

void PromptService::Build() {
    for (const auto& data : _groupsConfig.PromptGroupsData) {
        // The first group with an id wins; a later one is dropped together with its menu paths.
        if (_groupIdToGroup.contains(data.Id)) continue;
        auto& group = _groupIdToGroup[data.Id] = std::make_unique<PromptGroup>(
            data.Id, data.Priority, data.ShouldResetCooldown, data.UseHighPriorityQueue);
        for (const auto& path : data.TriggerMenuPaths) _pathToGroupList[path].push_back(group.get());
        for (const auto& path : data.UpdateMenuPaths) _pathToGroupListUpdateOnly[path].push_back(group.get());
    }
    for (const auto& asset : _promptsConfig.PromptsConfigData) {
        if (!asset || asset->PromptConfigData.IsDisabled) continue;
        // This pointer refers to the data inside the asset but shares ownership of the whole
        // asset, so the prompt's config outlives its removal from the list.
        AddPrompt(asset->Id, std::shared_ptr<const PromptConfigData>(asset, &asset->PromptConfigData));
    }
    // Higher group priority comes first, and equal ones keep their config order. Prompts are
    // queued group by group, so a prompt of priority 1 in a group of 10 precedes a prompt of
    // priority 9 in a group of 5.
    for (auto& [path, groups] : _pathToGroupList)
        std::ranges::stable_sort(
            groups, [](PromptGroup* a, PromptGroup* b) { return a->Priority() > b->Priority(); });
}

void PromptService::AddPrompt(const std::string& promptId,
                              std::shared_ptr<const PromptConfigData> configData) {
    if (_promptIdToPrompt.contains(promptId) || !configData) return;
    PromptGroup* group = FindGroup(configData->GroupId);
    if (!group) {
        engine::log::Error("No prompt group with the name {} for the prompt {}", configData->GroupId,
                           promptId);
        return;
    }
    auto prompt = _entryFactory.Create(promptId, std::move(configData));
    // The map and the group keep raw pointers. They stay valid when the owning pointer moves into
    // the list below, because the prompt itself does not move.
    _promptIdToPrompt[promptId] = prompt.get();
    group->AddPrompt(*prompt);
    _prompts.push_back(std::move(prompt));
}

PromptGroup* PromptService::FindGroup(const std::string& groupId) const {
    auto found = _groupIdToGroup.find(groupId);
    return found == _groupIdToGroup.end() ? nullptr : found->second.get();
}

IPrompt* PromptService::GetPromptById(const std::string& id) const {
    auto found = _promptIdToPrompt.find(id);
    return found == _promptIdToPrompt.end() ? nullptr : found->second;
}

void PromptService::RemovePrompt(const std::string& promptId) {
    auto found = _promptIdToPrompt.find(promptId);
    if (found == _promptIdToPrompt.end()) return;
    IPrompt* prompt = found->second;
    _promptIdToPrompt.erase(found);
    if (PromptGroup* group = FindGroup(prompt->GroupId())) group->RemovePrompt(*prompt);
    _repository.Delete(promptId);
    // The entry itself stays until the service goes: a queue run may still hold it.
}

void PromptService::ForceUpdateGroup(IPrompt& promptEntry) {
    if (PromptGroup* group = FindGroup(promptEntry.GroupId())) group->UpdateGroup();
}

// A removed prompt stays in the owning list, so the registered pointer is compared, which also
// tells it from a newer prompt under the same id. The targets are collected before any updater
// runs, so prompts added or removed meanwhile cannot disturb the loop.
void PromptService::SendToAll(TriggerEvent event) {
    std::vector<IPrompt*> registered;
    for (const auto& prompt : _prompts)
        if (GetPromptById(prompt->Id()) == prompt.get()) registered.push_back(prompt.get());
    for (IPrompt* prompt : registered) prompt->TriggerEvent(event);
}

void PromptService::MenuOpenUpdate(const core::Popup& popup) {
    auto found = _pathToGroupListUpdateOnly.find(core::GetClassName(popup));
    if (found == _pathToGroupListUpdateOnly.end()) return;
    for (PromptGroup* group : found->second) {
        // Updating first lets the MenuOpen updaters work on the states that result from unlocking
        // and dismissing.
        group->UpdateGroup();
        group->TriggerGroup(TriggerEvent::MenuOpen);
    }
}

// Releases the lock and subscribes afresh to one show event and one return event. Both can fire
// for the same arming: a shown menu starts the run, then a closing prompt brings the menu back on
// top and fires the other, which the lock turns away.
void PromptService::ArmQueueTrigger() {
    _lockQueue = false;
    _queueTriggers.clear();
    auto start = [this](const core::PopupRef& popup) {
        std::string popupClass = popup ? core::GetClassName(*popup.Get()) : std::string();
        RunQueue(std::move(popupClass)).Start(_tasks, "PromptService");
    };
    _queueTriggers.push_back(_popupEvents.OnPopupShowEvent().First().Subscribe(start));
    _queueTriggers.push_back(_popupEvents.OnPopupReturnTopEvent().First().Subscribe(start));
}

// One pass over the queues for a popup class, taken by value because the coroutine outlives its
// caller. Once the lock is set, every return has to go through ArmQueueTrigger, or no later popup
// could start a run.
engine::Task<> PromptService::RunQueue(std::string popupClass) {
    if (_lockQueue) co_return;
    _lockQueue = true;
    // A cancel made between runs is forgotten here. One made during a run stays set, so it also
    // stops the normal pass that follows the high-priority one.
    _cancelCurrentQueue = false;
    // Waiting a frame lets the other handlers of the same popup event, MenuOpenUpdate among them,
    // change prompt states before the queues are built.
    co_await _time.NextFrame();

    auto groups = _pathToGroupList.find(popupClass);
    if (groups == _pathToGroupList.end() || _tutorialTracker.IsRunningAnyTutorial()) {
        ArmQueueTrigger();
        co_return;
    }
    const std::vector<PromptGroup*> list = groups->second;
    // Shared by both passes, since a prompt without a cooldown may come up again in the normal
    // queue right after the high-priority pass showed it.
    std::set<std::string> shown;

    std::vector<IPrompt*> highQueue;
    for (PromptGroup* group : list)
        std::ranges::copy(group->UpdateGroupAndReturnPriorityQueue(), std::back_inserter(highQueue));
    const int limit = _promptSceneTracker.GetDisplayLimit();
    const int highCount = co_await ProcessQueue(std::move(highQueue), limit, true, shown);
    engine::log::Info("[PromptService] High priority count: {}", highCount);

    // The gate is checked after the high-priority pass, which is therefore bound by the display
    // limit but not by the scene's cooldown or load count.
    if (!_promptSceneTracker.CanShowQueue()) {
        engine::log::Info("[PromptService] Queue cannot be shown");
        ArmQueueTrigger();
        co_return;
    }

    auto buildQueue = [&list] {
        std::vector<IPrompt*> queue;
        for (PromptGroup* group : list)
            std::ranges::copy(group->UpdateGroupAndReturnQueue(), std::back_inserter(queue));
        return queue;
    };
    std::vector<IPrompt*> normalQueue = buildQueue();
    // Cooldowns are reset only when no group has anything to offer, and the queue is then rebuilt
    // once. If it is still empty, the normal pass shows nothing.
    if (normalQueue.empty()) {
        for (PromptGroup* group : list) group->ResetCooldowns();
        normalQueue = buildQueue();
    }
    // The limit is read again because CanShowQueue may just have adopted the scene. Both passes
    // share it: with a limit of 3 and 2 high-priority prompts shown, 1 is left.
    const int normalLimit = _promptSceneTracker.GetDisplayLimit() - highCount;
    const int normalCount = co_await ProcessQueue(std::move(normalQueue), normalLimit, false, shown);
    engine::log::Info("[PromptService] Low priority count: {}", normalCount);

    if (normalCount > 0 || highCount > 0) _promptSceneTracker.MarkPromptShown();
    ArmQueueTrigger();
}

engine::Task<int> PromptService::ProcessQueue(std::vector<IPrompt*> queue, int limit, bool markHighPriority,
                                              std::set<std::string>& shown) {
    int count = 0;
    for (IPrompt* prompt : queue) {
        // A limit of zero or less shows nothing. Failed shows are not counted: with a limit of 2
        // and a queue of A, B and C where B fails, A and C are shown.
        if (count >= limit || _cancelCurrentQueue) break;
        if (shown.contains(prompt->Id())) continue;
        _analytics.RecordEvent("PromptDisplayed",
                               {{"PromptId", prompt->Id()}, {"GroupId", prompt->GroupId()}});
        // Marked before the popup opens, so the popup reads a count that includes this show, and a
        // prompt that fails to show is still recorded as displayed.
        prompt->MarkDisplayed(markHighPriority);
        shown.insert(prompt->Id());

        engine::Handle<core::Popup> popup = ShowPrompt(*prompt);
        if (!popup) continue;  // a failed show neither runs the after-display updaters nor uses up the limit
        SendToAll(TriggerEvent::AfterDisplay);
        // A handle whose popup is gone gives null, which counts as closed just like a popup marked
        // destroyed.
        std::function<bool()> closed = [popup] {
            const core::Popup* live = popup.Get();
            return !live || live->IsDestroyed();
        };
        co_await _time.WaitUntil(std::move(closed));
        ++count;
    }
    co_return count;
}

engine::Handle<core::Popup> PromptService::ShowPrompt(IPrompt& prompt) {
    const PromptConfigData& config = prompt.PromptConfigData();
    auto describe = [&prompt] {
        auto* entry = dynamic_cast<PromptEntry*>(&prompt);
        return entry ? entry->ToString() : prompt.Id();
    };
    std::string failure;
    // There is no call stack to print in this build: the trace names where the show failed and,
    // for a thrown error, its type.
    std::string trace = "PromptService::ShowPrompt";
    engine::Handle<core::Popup> popup;
    // Errors are turned into a logged failure here, because one that escaped would end the run
    // before ArmQueueTrigger and leave the lock set.
    try {
        auto parameters =
            config.PromptParameters ? config.PromptParameters : std::make_shared<PromptPopupParameters>();
        // Parameters from the config are one shared object, so the prompt is written into them at
        // each show. The pointer outlasts RemovePrompt, since the service keeps removed entries.
        parameters->PromptEntry = &prompt;
        popup = _popupService.ShowWithPopup<core::Popup>(config.PromptPopup, parameters);
        if (!popup)
            failure = fmt::format("the popup {} is not registered here", core::ToString(config.PromptPopup));
        else if (popup.Get()->IsDestroyed())
            failure = fmt::format("the popup {} closed at once", core::ToString(config.PromptPopup));
    } catch (const std::exception& error) {
        failure = error.what();
        trace += " threw " + engine::TypeName(typeid(error));
    } catch (...) {
        failure = "an unknown error";
    }
    if (failure.empty()) return popup;
    engine::log::Error("<b>Failed to show prompt:</b> {}\n<color=red>{}</color>\nStackTrace:\n{}", describe(),
                       failure, trace);
    return {};
}

// ---------------------------------------------------------------------------------------------

void PromptsInstaller::Install(engine::Container& container) {
    container.Bind<PromptSystemSceneConfig>().Self().FromResource("PromptSystemSceneConfig");
    container.Bind<PromptGroupsConfig>().Self().FromResource("PromptGroupsConfig");
    container.Bind<PromptsConfig>().Self().FromResource("PromptsConfig");
    container.Bind<PriorityCalculatorFactory>().Interfaces().AsSingle();
    container.Bind<UpdaterFactory>().Interfaces().AsSingle();
    container.Bind<PromptEntryFactory>().Self().AsSingle();
    container.Bind<PromptSceneTracker>().Self().AsSingle();
    container.Bind<PromptService>().InterfacesAndSelf().AsSingle();
}

void TestPromptPopup::Show(const std::shared_ptr<core::PopupParameters>& parameters) {
    auto* prompt = dynamic_cast<PromptPopupParameters*>(parameters.get());
    // Null parameters end up here too, as casting a null pointer gives null.
    if (!prompt || !prompt->PromptEntry) {
        engine::log::Error("The test prompt popup was shown without its prompt; it closes");
        Hide();
        return;
    }
    Popup::Show();
    if (auto* text = _text.Get())
        text->text = fmt::format("prompt:{} displayCount: {}", prompt->PromptEntry->Id(),
                                 prompt->PromptEntry->GetData().DisplayCount);
    if (auto* button = _button.Get())
        button->OnClick().AddListener([this] { _popupService->Hide(core::PopupName::TestPromptPopup); });
}

}  // namespace game
