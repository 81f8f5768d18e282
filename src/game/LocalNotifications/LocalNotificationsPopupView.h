#pragma once

// The reminders question and its popups.

#include "core/Popups/Popup.h"
#include "engine/di/Injection.h"

#include <boost/describe/class.hpp>

namespace engine::ui {
class Button;
}
namespace core {
class IAnalyticsEventsSender;
class IPopupService;
}  // namespace core

namespace game {

class GameLocalNotificationsService;

/// Asks whether the player wants reminders. The first yes asks the device for permission.
class LocalNotificationsPopupView : public core::Popup,
                                    public engine::Injectable<LocalNotificationsPopupView> {
public:
    void Construct(core::IPopupService& popupService, GameLocalNotificationsService& notifications,
                   core::IAnalyticsEventsSender& analytics);

    core::PopupName GetPopupName() const override { return core::PopupName::LocalNotifications; }

protected:
    void Start() override;
    virtual void HidePopup();
    core::IPopupService& PopupService() const { return *_popupService; }

private:
    engine::Handle<engine::ui::Button> _acceptButton;
    engine::Handle<engine::ui::Button> _declineButton;
    core::IPopupService* _popupService = nullptr;
    GameLocalNotificationsService* _notifications = nullptr;
    core::IAnalyticsEventsSender* _analytics = nullptr;

    BOOST_DESCRIBE_CLASS(LocalNotificationsPopupView, (core::Popup), (), (), (_acceptButton, _declineButton))
};

/// The same question, asked on its own when the game starts (through the prompt queue).
class LocalNotificationsOnStartPopupView final : public LocalNotificationsPopupView {
public:
    core::PopupName GetPopupName() const override { return core::PopupName::LocalNotificationsOnStart; }

protected:
    void HidePopup() override;

    BOOST_DESCRIBE_CLASS(LocalNotificationsOnStartPopupView, (LocalNotificationsPopupView), (), (), ())
};

}  // namespace game
