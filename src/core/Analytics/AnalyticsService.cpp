/*
 * Holds start-up back until the player's consent is known, then starts the hosted analytics and
 * records the answer. The service and its popup share a completion source: the service awaits it,
 * and the popup completes it when the accept button is clicked.
 */
#include "core/Analytics/AnalyticsService.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/host/Preferences.h"
#include "engine/ui/Controls.h"

RAILHEAD_COMPONENT(core::AnalyticsConsentPopupView);

namespace core {

AnalyticsService::AnalyticsService(IPopupService& popups, engine::Preferences& preferences,
                                   platform::IHostedAnalytics& analytics, platform::IRewardedVideo& video)
    : _popups(popups), _preferences(preferences), _analytics(analytics), _video(video) {}

engine::Task<> AnalyticsService::Initialize() {
    if (_preferences.HasKey(AnalyticsConsentKey)) {
        // Leaves the hosted analytics unstarted by this service, and leaves the video service's
        // consent flags as they were.
        if (_preferences.GetInt(AnalyticsConsentKey) != 1) co_return;
        engine::log::Info("[Analytics] Analytics consent already given.");
    } else {
        engine::log::Info("[Analytics] Analytics consent not given.");
        _popups.Show(PopupName::AnalyticsConsent,
                     std::make_shared<AnalyticsConsentPopupParameters>(_consentGiven));
        co_await _consentGiven.Task();
    }
    // Consent is stored only after this succeeds. If the start fails on the first run, no answer
    // is saved and the popup appears again next time.
    co_await _analytics.Initialize();
    Consent();
}

void AnalyticsService::Consent() {
    engine::log::Info("[Analytics] Analytics consent given.");
    _preferences.SetInt(AnalyticsConsentKey, 1);
    _analytics.SetCollectionEnabled(true);
    _video.SetHasUserConsent(true);
    _video.SetDoNotSell(false);
}

void AnalyticsConsentPopupView::Construct(IPopupService& popups) { _popups = &popups; }

void AnalyticsConsentPopupView::Show(const std::shared_ptr<PopupParameters>& parameters) {
    Popup::Show(parameters);
    // Parameters of another type give null here, which Accept checks for.
    _parameters = std::dynamic_pointer_cast<AnalyticsConsentPopupParameters>(parameters);
    if (auto* button = _acceptButton.Get()) Lifetime().Add(button->OnClick().Subscribe([this] { Accept(); }));
}

void AnalyticsConsentPopupView::Accept() {
    // Hiding destroys this view; what it still needs is held here first.
    auto parameters = _parameters;
    if (_popups) _popups->Hide(PopupName::AnalyticsConsent);
    // Completed last, since this may resume the waiting Initialize; by then the popup has been
    // told to hide.
    if (parameters) parameters->CompletionSource.SetResult(true);
}

}  // namespace core
