#pragma once

// The analytics of popups and scenes.

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/Popups/PopupEvents.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace game {

/// Reports where the player goes: "popup_opened" and "popup_closed" with the popup's name,
/// "scene_opened" with the scene's, each time a scene has finished loading.
class NavigationAnalyticsService final : public engine::IInitializable, public engine::IDisposable {
public:
    NavigationAnalyticsService(core::IPopupEvents& popupEvents, core::IAnalyticsEventsSender& events);

    void Initialize() override;
    void Dispose() override;

    /// An object's name as players know the popup: without the "(Clone)" of a copy.
    static std::string PopupNameOf(std::string_view objectName);

private:
    core::IPopupEvents& _popupEvents;
    core::IAnalyticsEventsSender& _events;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(NavigationAnalyticsService, (engine::IInitializable, engine::IDisposable), (), (),
                         ())
};

}  // namespace game
