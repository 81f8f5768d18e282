/*
 * Asks the player for a rating and sends them on to the store or to a feedback mail. The popup's
 * buttons lead to RateUsService, which opens the address and records that the question is settled.
 * A refusal swaps the question for the feedback offer within the same popup, and each answer is
 * reported to analytics. Construct must run before a button is pressed, since the handlers use its
 * services unchecked.
 */
#include "game/RateUs/RateUs.h"

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/Popups/IPopupService.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/host/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "platform/SystemLinks.h"

RAILHEAD_COMPONENT(game::RateUsPopupView);
RAILHEAD_COMPONENT(game::RateUsInstaller);

namespace game {

void RateUsService::PlayerRatedUs() {
    _links.OpenUrl(_settings.Get("links.store"));
    // Recorded as soon as the link is requested; whether the player really leaves a rating is not
    // known here.
    _repository.SetRateUsDone();
}

void RateUsService::PlayerLeavesFeedback() {
    _links.OpenUrl(_settings.Get("links.feedbackMail"));
    _repository.SetRateUsDone();
}

void RateUsPopupView::Construct(RateUsService& rateUsService, core::IPopupService& popupService,
                                core::IAnalyticsEventsSender& analyticsEventsSender) {
    _rateUsService = &rateUsService;
    _popupService = &popupService;
    _analyticsEventsSender = &analyticsEventsSender;
}

void RateUsPopupView::Start() {
    if (_rateButton) _rateButton->OnClick().AddListener([this] { OnRateUsButtonClicked(); });
    if (_noRateButton) _noRateButton->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    // The feedback offer stays hidden until the player declines to rate.
    if (auto* feedback = _feedbackContainer.Get()) feedback->SetActive(false);
}

void RateUsPopupView::OnRateUsButtonClicked() {
    _rateUsService->PlayerRatedUs();
    _analyticsEventsSender->RecordEvent("rate_us_yes");
    _popupService->Hide(core::PopupName::RateUs);
}

// Keeps the popup open despite its name: the question gives way to the feedback offer.
void RateUsPopupView::OnCloseButtonClicked() {
    if (auto* rateUs = _rateUsContainer.Get()) rateUs->SetActive(false);
    if (auto* feedback = _feedbackContainer.Get()) feedback->SetActive(true);
    if (_leaveFeedbackButton) {
        // Clearing first keeps a repeated refusal from stacking listeners, which would run the
        // answer twice on one press.
        _leaveFeedbackButton->OnClick().RemoveAllListeners();
        _leaveFeedbackButton->OnClick().AddListener([this] { LeaveFeedback(); });
    }
    if (_dontLeaveFeedbackButton) {
        _dontLeaveFeedbackButton->OnClick().RemoveAllListeners();
        _dontLeaveFeedbackButton->OnClick().AddListener([this] { DontLeaveFeedback(); });
    }
    _analyticsEventsSender->RecordEvent("rate_us_no");
}

void RateUsPopupView::LeaveFeedback() {
    _rateUsService->PlayerLeavesFeedback();
    _analyticsEventsSender->RecordEvent("feedback_yes");
    _popupService->Hide(core::PopupName::RateUs);
}

// Leaves the repository untouched, so the question is not marked as done.
void RateUsPopupView::DontLeaveFeedback() {
    _analyticsEventsSender->RecordEvent("feedback_no");
    _popupService->Hide(core::PopupName::RateUs);
}

void RateUsInstaller::Install(engine::Container& container) {
    container.Bind<RateUsService>().InterfacesAndSelf().AsSingle();
}

}  // namespace game
