/*
 * Wires the accept and decline buttons of the reminders question: a click reports the answer to
 * the notifications service, records an analytics event and closes the popup through HidePopup.
 * The on-start variant inherits all of this and changes only the name that gets hidden. Construct
 * must run before a click arrives, as the handlers use the services without a null check.
 */
#include "game/LocalNotifications/LocalNotificationsPopupView.h"

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/Popups/IPopupService.h"
#include "engine/assets/Registry.h"
#include "engine/ui/Controls.h"
#include "game/LocalNotifications/LocalNotifications.h"

RAILHEAD_COMPONENT(game::LocalNotificationsPopupView);
RAILHEAD_COMPONENT(game::LocalNotificationsOnStartPopupView);

namespace game {

void LocalNotificationsPopupView::Construct(core::IPopupService& popupService,
                                            GameLocalNotificationsService& notifications,
                                            core::IAnalyticsEventsSender& analytics) {
    _popupService = &popupService;
    _notifications = &notifications;
    _analytics = &analytics;
}

void LocalNotificationsPopupView::Start() {
    if (auto* accept = _acceptButton.Get())
        accept->OnClick().AddListener([this] {
            _notifications->OnAccepted();
            _analytics->RecordEvent("local_notifications_accepted");
            HidePopup();
        });
    if (auto* decline = _declineButton.Get())
        decline->OnClick().AddListener([this] {
            _notifications->OnDeclined();
            _analytics->RecordEvent("local_notifications_declined");
            HidePopup();
        });
}

void LocalNotificationsPopupView::HidePopup() { _popupService->Hide(core::PopupName::LocalNotifications); }

// The inherited click handlers reach this override by virtual dispatch, so the name here must stay
// equal to the one GetPopupName returns.
void LocalNotificationsOnStartPopupView::HidePopup() {
    PopupService().Hide(core::PopupName::LocalNotificationsOnStart);
}

}  // namespace game
