#pragma once

// The analytics consent gate and its popup.

#include "core/Analytics/IAnalyticsService.h"
#include "core/Popups/IPopupService.h"
#include "core/Popups/Popup.h"
#include "engine/di/Injection.h"
#include "engine/tasks/Task.h"
#include "platform/HostedAnalytics.h"
#include "platform/RewardedVideo.h"

#include <boost/describe/class.hpp>

namespace engine {
class Preferences;
namespace ui {
class Button;
}
}  // namespace engine

namespace core {

/// The consent gate that start-up awaits. With no answer stored it shows the consent popup and
/// waits for the player to accept; once consent is given (now or at an earlier start) it waits
/// for the hosted analytics to start, switches collection on and passes the answer to the video
/// service. A stored answer other than 1 turns analytics off for this run, without asking.
class AnalyticsService final : public IAnalyticsService {
public:
    AnalyticsService(IPopupService& popups, engine::Preferences& preferences,
                     platform::IHostedAnalytics& analytics, platform::IRewardedVideo& video);

    /// Fails when the hosted analytics cannot start.
    engine::Task<> Initialize();
    /// Records the consent, starts collecting and tells the video service.
    void Consent();

private:
    IPopupService& _popups;
    engine::Preferences& _preferences;
    platform::IHostedAnalytics& _analytics;
    platform::IRewardedVideo& _video;
    engine::CompletionSource<bool> _consentGiven{"analytics consent"};

    BOOST_DESCRIBE_CLASS(AnalyticsService, (IAnalyticsService), (), (), ())
};

/// What the consent popup completes when the player accepts.
class AnalyticsConsentPopupParameters final : public PopupParameters {
public:
    explicit AnalyticsConsentPopupParameters(engine::CompletionSource<bool> completionSource)
        : CompletionSource(std::move(completionSource)) {}
    engine::CompletionSource<bool> CompletionSource;
};

/// Asks for consent to analytics. It has only the accept button: the game does not go on
/// without an answer.
class AnalyticsConsentPopupView final : public Popup, public engine::Injectable<AnalyticsConsentPopupView> {
public:
    void Construct(IPopupService& popups);

    PopupName GetPopupName() const override { return PopupName::AnalyticsConsent; }
    using Popup::Show;
    void Show(const std::shared_ptr<PopupParameters>& parameters) override;

private:
    void Accept();

    IPopupService* _popups = nullptr;
    std::shared_ptr<AnalyticsConsentPopupParameters> _parameters;
    engine::Handle<engine::ui::Button> _acceptButton;

    BOOST_DESCRIBE_CLASS(AnalyticsConsentPopupView, (Popup), (), (), (_acceptButton))
};

}  // namespace core
