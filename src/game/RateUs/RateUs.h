#pragma once

// Rate-us: the service, its popup and its installer.

#include "core/Popups/Popup.h"
#include "engine/di/Context.h"
#include "engine/di/Injection.h"

#include <boost/describe/class.hpp>

#include <string>

namespace engine {
class Settings;
}
namespace engine::ui {
class Button;
}
namespace platform {
class ISystemLinks;
}
namespace core {
class IAnalyticsEventsSender;
class IPopupService;
}  // namespace core

namespace game {

/// Whether the player has rated the game or chosen to send feedback; then we never ask again.
class IRateUsRepository {
public:
    virtual ~IRateUsRepository() = default;
    virtual void SetRateUsDone() = 0;
    virtual bool IsRateDone() const = 0;
};

class IRateUsService {
public:
    virtual ~IRateUsService() = default;
};

/// Opens the store page or the feedback mail, and then never asks again. Both addresses are the
/// build's settings: "links.store", the store's page of the game's identifier, and
/// "links.feedbackMail".
class RateUsService final : public IRateUsService {
public:
    RateUsService(IRateUsRepository& repository, platform::ISystemLinks& links,
                  const engine::Settings& settings)
        : _repository(repository), _links(links), _settings(settings) {}

    void PlayerRatedUs();
    void PlayerLeavesFeedback();

private:
    IRateUsRepository& _repository;
    platform::ISystemLinks& _links;
    const engine::Settings& _settings;

    BOOST_DESCRIBE_CLASS(RateUsService, (IRateUsService), (), (), ())
};

/// Asks for a rating; a player who says no is offered to send feedback instead. Declining both
/// leaves the question open for another day.
class RateUsPopupView final : public core::Popup, public engine::Injectable<RateUsPopupView> {
public:
    void Construct(RateUsService& rateUsService, core::IPopupService& popupService,
                   core::IAnalyticsEventsSender& analyticsEventsSender);

    core::PopupName GetPopupName() const override { return core::PopupName::RateUs; }

    void OnRateUsButtonClicked();
    void OnCloseButtonClicked();
    void LeaveFeedback();
    void DontLeaveFeedback();

protected:
    void Start() override;

private:
    engine::Handle<engine::ui::Button> _rateButton;
    engine::Handle<engine::ui::Button> _noRateButton;
    engine::Handle<engine::ui::Button> _leaveFeedbackButton;
    engine::Handle<engine::ui::Button> _dontLeaveFeedbackButton;
    engine::Handle<engine::GameObject> _rateUsContainer;
    engine::Handle<engine::GameObject> _feedbackContainer;

    RateUsService* _rateUsService = nullptr;
    core::IPopupService* _popupService = nullptr;
    core::IAnalyticsEventsSender* _analyticsEventsSender = nullptr;

    BOOST_DESCRIBE_CLASS(RateUsPopupView, (core::Popup), (), (),
                         (_rateButton, _noRateButton, _leaveFeedbackButton, _dontLeaveFeedbackButton,
                          _rateUsContainer, _feedbackContainer))
};

/// Brings the rate-us popup's service in; the popup itself needs a registration in a popup loader.
class RateUsInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(RateUsInstaller, (engine::InstallerComponent), (), (), ())
};

}  // namespace game
