/*
 * Translates popup and scene events into analytics records. Initialize opens three subscriptions
 * on one Lifetime, and Dispose ends them together; they capture this service, so they must not
 * outlast it.
 */
#include "game/Analytics/NavigationAnalyticsService.h"

#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
constexpr std::string_view CloneSuffix = "(Clone)";
}

NavigationAnalyticsService::NavigationAnalyticsService(core::IPopupEvents& popupEvents,
                                                       core::IAnalyticsEventsSender& events)
    : _popupEvents(popupEvents), _events(events) {}

void NavigationAnalyticsService::Initialize() {
    _popupEvents.OnPopupShowEvent().Subscribe(_subscriptions, [this](const core::PopupRef& popup) {
        // The event carries a reference that may no longer resolve; the name comes from the
        // popup's object, so nothing is recorded without it.
        if (auto* shown = popup.Get())
            _events.RecordEvent("popup_opened", {{"name", PopupNameOf(shown->Owner().Name())}});
    });
    _popupEvents.OnPopupHideEvent().Subscribe(_subscriptions, [this](const core::PopupRef& popup) {
        if (auto* hidden = popup.Get())
            _events.RecordEvent("popup_closed", {{"name", PopupNameOf(hidden->Owner().Name())}});
    });
    core::GameSceneHelper::GetOnSceneChangeFinish().Subscribe(
        _subscriptions, [this](const core::SceneChangeEvent& change) {
            _events.RecordEvent("scene_opened", {{"name", change.SceneName}});
        });
}

void NavigationAnalyticsService::Dispose() { _subscriptions.End(); }

std::string NavigationAnalyticsService::PopupNameOf(std::string_view objectName) {
    std::string name(objectName);
    // Erasing pulls the rest of the name back to `at`, so the search resumes there and not after
    // it. "Shop(Clone)(Clone)" loses the copy mark at 4 twice and becomes "Shop"; a name without
    // the mark is returned unchanged.
    for (auto at = name.find(CloneSuffix); at != std::string::npos; at = name.find(CloneSuffix, at))
        name.erase(at, CloneSuffix.size());
    return name;
}

}  // namespace game
