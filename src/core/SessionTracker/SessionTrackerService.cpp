/*
 * Records each start in the repository, then counts finished scene loads in memory for as long as
 * its subscription to `GameSceneHelper` lasts. The scene counts begin at zero with each new
 * instance.
 */
#include "core/SessionTracker/SessionTrackerService.h"

#include "core/SaveGame/SaveGameIO.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"

namespace core {

SessionTrackerService::SessionTrackerService(ISessionTrackerRepository& repository, engine::World& world,
                                             const SaveGameEnvironment& application)
    : _repository(repository), _world(world), _version(application.version) {}

// `GameSceneHelper::Use` must have run before, since the finish stream needs a world. On a first
// start a stored count of 0 becomes 1, the value `IsFirstSession` tests for.
void SessionTrackerService::Initialize() {
    // The clock's milliseconds are stored as whole seconds: 1999 becomes 1.
    if (_repository.IsFirstSessionDataEmpty())
        _repository.SetFirstSessionData(_world.Clock().WallClockMs() / 1000, _version);
    _repository.SetSessionCount(_repository.GetSessionCount() + 1);
    GameSceneHelper::GetOnSceneChangeFinish().Subscribe(
        _subscriptions, [this](const SceneChangeEvent& loaded) { NewSceneLoaded(loaded.SceneName); });
}

std::int32_t SessionTrackerService::GetSceneCount(std::string_view scene) const {
    const auto found = _sceneCount.find(scene);
    return found == _sceneCount.end() ? 0 : found->second;
}

// Loading Menu, Game, Menu leaves Menu at 2 and Game at 1.
void SessionTrackerService::NewSceneLoaded(std::string_view sceneName) {
    auto [entry, added] = _sceneCount.try_emplace(std::string(sceneName), 0);
    const std::int32_t count = ++entry->second;
    engine::log::Info("{} Scene changed to {} for the {} time.", LogType::SessionTracker, sceneName, count);
}

void SessionTrackerInstaller::Install(engine::Container& container) {
    container.Bind<SessionTrackerService>().InterfacesAndSelf().AsSingle();
}

}  // namespace core
