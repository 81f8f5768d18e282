#pragma once

// The prompt queue: which prompt shows when a menu is on top.

#include "core/DiExtensions/AppStateListeners.h"
#include "core/Popups/Popup.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Context.h"
#include "engine/di/Injection.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"
#include "game/Prompts/PromptEntry.h"
#include "game/Prompts/PromptGroup.h"
#include "game/Prompts/PromptTypes.h"

#include <boost/describe/class.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace core {
class IAnalyticsEventsSender;
class IAppStateHandler;
class IPopupEvents;
class IPopupService;
class ITimeProvider;
}  // namespace core
namespace engine {
class Time;
class World;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ITutorialTrackerService;

/// A group of prompts as designers set it: the popups (by view class name) whose showing runs the
/// queue for the group, and those whose showing only updates it.
struct PromptGroupConfigData {
    std::string Id;
    std::vector<std::string> TriggerMenuPaths;
    std::vector<std::string> UpdateMenuPaths;
    std::int32_t Priority = 0;
    bool ShouldResetCooldown = false;
    bool UseHighPriorityQueue = false;
};
BOOST_DESCRIBE_STRUCT(PromptGroupConfigData, (),
                      (Id, TriggerMenuPaths, UpdateMenuPaths, Priority, ShouldResetCooldown,
                       UseHighPriorityQueue))

struct PromptGroupsConfig {
    std::vector<PromptGroupConfigData> PromptGroupsData;
};
BOOST_DESCRIBE_STRUCT(PromptGroupsConfig, (), (PromptGroupsData))

/// One prompt of the list; shared, so a built prompt keeps its data whatever happens to the list.
struct PromptConfigAsset {
    virtual ~PromptConfigAsset() = default;
    std::string Id;
    game::PromptConfigData PromptConfigData;
};
BOOST_DESCRIBE_STRUCT(PromptConfigAsset, (), (Id, PromptConfigData))

/// Every prompt of the game, in the order they are built and offered.
struct PromptsConfig {
    std::vector<std::shared_ptr<PromptConfigAsset>> PromptsConfigData;
};
BOOST_DESCRIBE_STRUCT(PromptsConfig, (), (PromptsConfigData))

/// How often a scene may show the normal queue: at most `DisplayLimit` prompts a run, and after
/// one that showed any, `UpdateCountRequired` loads of its updater scenes and the cooldown first.
struct PromptSceneConfig {
    std::string Scene;
    std::int32_t GlobalCooldownInSeconds = 0;
    std::int32_t DisplayLimit = 0;
    std::int32_t UpdateCountRequired = 0;
    std::vector<std::string> UpdaterScenes;
};
BOOST_DESCRIBE_STRUCT(PromptSceneConfig, (),
                      (Scene, GlobalCooldownInSeconds, DisplayLimit, UpdateCountRequired, UpdaterScenes))

struct PromptSystemSceneConfig {
    std::vector<PromptSceneConfig> SceneConfigs;
};
BOOST_DESCRIBE_STRUCT(PromptSystemSceneConfig, (), (SceneConfigs))

/// The per-scene gate of the normal queue. Its records live in memory only.
class PromptSceneTracker final {
public:
    PromptSceneTracker(const PromptSystemSceneConfig& config, core::ITimeProvider& time,
                       engine::World& world);

    void Start();
    void Stop() { _sceneLoaded.Dispose(); }
    /// The current scene's limit; 0 before a configured scene is known.
    int GetDisplayLimit() const;
    bool CanShowQueue();
    void MarkPromptShown();
    /// What a scene load does; `Start` hooks it to the world.
    void OnSceneLoaded(const std::string& sceneName);

private:
    struct Data {
        std::int64_t LastPromptTime = 0;
        std::int32_t SceneUpdateCount = 0;
    };
    const PromptSceneConfig* Find(const std::string& scene) const;
    Data& Adopt(const std::string& scene);

    const PromptSystemSceneConfig& _config;
    core::ITimeProvider& _time;
    engine::World& _world;
    std::map<std::string, Data> _sceneData;
    std::map<std::string, std::vector<std::string>> _sceneOpenUpdatesSceneData;
    std::optional<std::string> _currentSceneName;
    engine::Disposable _sceneLoaded;
};

class IPromptService {
public:
    virtual ~IPromptService() = default;
    /// Builds and registers a prompt; an id already known is ignored.
    virtual void AddPrompt(const std::string& promptId,
                           std::shared_ptr<const PromptConfigData> configData) = 0;
    virtual IPrompt* GetPromptById(const std::string& id) const = 0;
    /// Unregisters the prompt and deletes its record.
    virtual void RemovePrompt(const std::string& promptId) = 0;
    virtual void ForceUpdateGroup(IPrompt& promptEntry) = 0;
    /// A running queue stops before its next prompt.
    virtual void CancelTriggerPromptQueue() = 0;
};

/// Offers the designer's prompts over the menus. When a popup that a group names is shown or
/// comes back on top, the due prompts of its groups are shown one after another, each waiting for
/// the one before to close: first the high-priority pass, then, if the scene allows, the normal one.
///
/// A prompt whose popup cannot be shown (not registered, missing its template, or refusing its
/// parameters) is logged as an error and skipped; it still counts as displayed, and the queue
/// goes on with the next.
class PromptService final : public IPromptService,
                            public core::IRestartable,
                            public engine::IInitializable,
                            public engine::IDisposable {
public:
    PromptService(PromptGroupsConfig& groups, PromptsConfig& prompts, PromptEntryFactory& entryFactory,
                  IPromptRepository& repository, PromptSceneTracker& sceneTracker,
                  ITutorialTrackerService& tutorialTracker, core::IAnalyticsEventsSender& analytics,
                  core::IPopupService& popupService, core::IPopupEvents& popupEvents,
                  core::IAppStateHandler& appStateHandler, engine::Time& time);

    void Initialize() override;
    void Dispose() override;
    void OnAppRestart() override { _cancelCurrentQueue = true; }

    void AddPrompt(const std::string& promptId, std::shared_ptr<const PromptConfigData> configData) override;
    IPrompt* GetPromptById(const std::string& id) const override;
    void RemovePrompt(const std::string& promptId) override;
    void ForceUpdateGroup(IPrompt& promptEntry) override;
    void CancelTriggerPromptQueue() override { _cancelCurrentQueue = true; }

    PromptGroup* FindGroup(const std::string& groupId) const;

private:
    void Build();
    void SendToAll(TriggerEvent event);
    void MenuOpenUpdate(const core::Popup& popup);
    void ArmQueueTrigger();
    engine::Task<> RunQueue(std::string popupClass);
    engine::Task<int> ProcessQueue(std::vector<IPrompt*> queue, int limit, bool markHighPriority,
                                   std::set<std::string>& shown);
    /// Shows the prompt's popup; empty when it could not be shown, with the reason logged.
    engine::Handle<core::Popup> ShowPrompt(IPrompt& prompt);

    PromptGroupsConfig& _groupsConfig;
    PromptsConfig& _promptsConfig;
    PromptEntryFactory& _entryFactory;
    IPromptRepository& _repository;
    PromptSceneTracker& _promptSceneTracker;
    ITutorialTrackerService& _tutorialTracker;
    core::IAnalyticsEventsSender& _analytics;
    core::IPopupService& _popupService;
    core::IPopupEvents& _popupEvents;
    core::IAppStateHandler& _appStateHandler;
    engine::Time& _time;

    std::map<std::string, std::unique_ptr<PromptGroup>> _groupIdToGroup;
    std::map<std::string, std::vector<PromptGroup*>> _pathToGroupList;
    std::map<std::string, std::vector<PromptGroup*>> _pathToGroupListUpdateOnly;
    std::vector<std::unique_ptr<IPrompt>> _prompts;  // in registration order
    std::map<std::string, IPrompt*> _promptIdToPrompt;
    bool _lockQueue = false;
    bool _cancelCurrentQueue = false;
    engine::Lifetime _subscriptions;
    std::vector<engine::Disposable> _queueTriggers;
    engine::Lifetime _tasks;

    BOOST_DESCRIBE_CLASS(PromptService,
                         (IPromptService, core::IRestartable, engine::IInitializable, engine::IDisposable),
                         (), (), ())
};

/// Brings the prompt queue into a context: its three designer assets, the two factories and the
/// service. The prompts' records come from the save installer.
class PromptsInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(PromptsInstaller, (engine::InstallerComponent), (), (), ())
};

/// A plain popup for trying prompts out: it names the prompt and how often it has been shown.
class TestPromptPopup final : public core::Popup, public engine::Injectable<TestPromptPopup> {
public:
    void Construct(core::IPopupService& popupService) { _popupService = &popupService; }
    core::PopupName GetPopupName() const override { return core::PopupName::TestPromptPopup; }
    using Popup::Show;
    void Show(const std::shared_ptr<core::PopupParameters>& parameters) override;

private:
    engine::Handle<engine::ui::Button> _button;
    engine::Handle<engine::ui::Text> _text;
    core::IPopupService* _popupService = nullptr;

    BOOST_DESCRIBE_CLASS(TestPromptPopup, (core::Popup), (), (), (_button, _text))
};

}  // namespace game
