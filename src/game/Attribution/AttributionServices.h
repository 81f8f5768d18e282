#pragma once

// The ad-revenue attribution and the social service's start.

#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <optional>

namespace core {
class IAdsEvents;
}
namespace engine {
class World;
}
namespace platform {
class IAttribution;
class ISocialSdk;
}  // namespace platform

namespace game {

/// Reports the revenue of every rewarded-ad impression to the attribution service.
class SingularService final : public engine::IInitializable, public engine::IDisposable {
public:
    SingularService(core::IAdsEvents& adsEvents, platform::IAttribution& attribution)
        : _adsEvents(adsEvents), _attribution(attribution) {}
    void Initialize() override;
    void Dispose() override { _subscriptions.End(); }

private:
    core::IAdsEvents& _adsEvents;
    platform::IAttribution& _attribution;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(SingularService, (engine::IInitializable, engine::IDisposable), (), (), ())
};

class IFacebookService {
public:
    virtual ~IFacebookService() = default;
};

/// Starts the social service and reports the application's activation. When the service hides the
/// game it stops game time, and showing the game again restores the time scale that hiding found,
/// so a game the player paused stays paused.
class FacebookService final : public IFacebookService, public engine::IInitializable {
public:
    FacebookService(platform::ISocialSdk& sdk, engine::World& world) : _sdk(sdk), _world(world) {}
    void Initialize() override;
    void OnHideGame(bool isGameShown);

private:
    void InitCallback();

    platform::ISocialSdk& _sdk;
    engine::World& _world;
    std::optional<double> _scaleWhenHidden;

    BOOST_DESCRIBE_CLASS(FacebookService, (IFacebookService, engine::IInitializable), (), (), ())
};

}  // namespace game
