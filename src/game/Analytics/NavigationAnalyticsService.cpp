#include "game/Analytics/NavigationAnalyticsService.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

namespace {
constexpr std::string_view CloneSuffix = "(Clone)";
}

NavigationAnalyticsService::NavigationAnalyticsService(core::IPopupEvents& popupEvents,
                                                       core::IAnalyticsEventsSender& events, engine::World& world)
    : _popupEvents(popupEvents), _events(events), _world(world) {}

void NavigationAnalyticsService::Initialize() {
    _popupEvents.OnPopupShowEvent().Subscribe(_subscriptions, [this](const core::PopupRef& popup) {
        if (auto* shown = popup.Get())
            _events.RecordEvent("popup_opened", {{"name", PopupNameOf(shown->Owner().Name())}});
    });
    _popupEvents.OnPopupHideEvent().Subscribe(_subscriptions, [this](const core::PopupRef& popup) {
        if (auto* hidden = popup.Get())
            _events.RecordEvent("popup_closed", {{"name", PopupNameOf(hidden->Owner().Name())}});
    });
    _subscriptions.Add(_world.OnSceneLoaded(
        [this](engine::Scene& scene) { _events.RecordEvent("scene_opened", {{"name", scene.Name()}}); }));
}

void NavigationAnalyticsService::Dispose() { _subscriptions.End(); }

std::string NavigationAnalyticsService::PopupNameOf(std::string_view objectName) {
    std::string name(objectName);
    for (auto at = name.find(CloneSuffix); at != std::string::npos; at = name.find(CloneSuffix, at))
        name.erase(at, CloneSuffix.size());
    return name;
}

}  // namespace game
