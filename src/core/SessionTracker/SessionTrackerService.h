#pragma once

// Counting the game's starts and scene changes.

#include "core/SessionTracker/ISessionTrackerRepository.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/World.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Container;
}

namespace core {

struct SaveGameEnvironment;

/// Counts the game's starts in the save and remembers once when, and under which version, the
/// first one ran; counts scene loads per scene in memory. Each build of the entry context is one
/// session, so a restart counts as one more.
class SessionTrackerService final : public engine::IInitializable, public engine::IDisposable {
public:
    SessionTrackerService(ISessionTrackerRepository& repository, engine::World& world,
                          const SaveGameEnvironment& application);

    void Initialize() override;
    void Dispose() override { _subscriptions.End(); }

    bool IsFirstSession() const { return _repository.GetSessionCount() == 1; }
    std::int32_t GetSceneCount(std::string_view scene) const;
    /// A scene has finished loading.
    void NewSceneLoaded(std::string_view sceneName);

private:
    ISessionTrackerRepository& _repository;
    engine::World& _world;
    std::string _version;
    std::map<std::string, std::int32_t, std::less<>> _sceneCount;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(SessionTrackerService, (engine::IInitializable, engine::IDisposable), (), (), ())
};

/// The session counter of the entry context; its repository comes with the save.
class SessionTrackerInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace core
