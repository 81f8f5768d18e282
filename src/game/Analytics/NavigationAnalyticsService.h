#pragma once

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/Popups/PopupEvents.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game {

/// Reports where the player goes: "popup_opened" and "popup_closed" with the popup's name,
/// "scene_opened" with the scene's, each time the engine has opened a scene.
class NavigationAnalyticsService final : public engine::IInitializable, public engine::IDisposable {
public:
    NavigationAnalyticsService(core::IPopupEvents& popupEvents, core::IAnalyticsEventsSender& events,
                               engine::World& world);

    void Initialize() override;
    void Dispose() override;

    /// An object's name as players know the popup: without the "(Clone)" of a copy.
    static std::string PopupNameOf(std::string_view objectName);

private:
    core::IPopupEvents& _popupEvents;
    core::IAnalyticsEventsSender& _events;
    engine::World& _world;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(NavigationAnalyticsService, (engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
