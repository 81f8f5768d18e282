#pragma once

// The sign-in elements of the settings and their popups.

#include "core/Popups/Popup.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Online/Authentication.h"

#include <boost/describe/class.hpp>

#include <string_view>

namespace core {
class IPopupService;
class IToastService;
}  // namespace core
namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace game {

/// The sign-in element of one platform account: a sign-in button while the account is not linked,
/// a sign-out button while it is, and a busy button while the service works. What it shows is
/// always read from the service, at start and at every end of a sign-in process; a click only
/// shows the busy state until that end arrives.
class ProviderSignInView : public engine::Component, public engine::Injectable<ProviderSignInView> {
public:
    void Construct(IAuthenticationService& authentication, IAuthenticationEvents& events,
                   core::IToastService& toasts);

    static constexpr float ToastSeconds = 2.0f;
    static constexpr std::string_view ProgressKey = "CLOUD_SAVE_LOGIN_PROGRESS";

    void Draw();
    void OnSignInClicked();
    void OnSignOutClicked();
    void OnProcessingClicked();

protected:
    void Start() override;
    /// Binds the buttons and follows the service; the Apple element does not.
    void Bind();

    virtual ProviderType Provider() const = 0;
    virtual std::string_view SuccessKey() const = 0;
    virtual std::string_view FailKey() const = 0;

private:
    void ShowOnly(engine::GameObject* shown);

    engine::Handle<engine::GameObject> _signInContainer;
    engine::Handle<engine::GameObject> _signOutContainer;
    engine::Handle<engine::GameObject> _processingContainer;
    engine::Handle<engine::ui::Button> _signInButton;
    engine::Handle<engine::ui::Button> _signOutButton;
    engine::Handle<engine::ui::Button> _processingButton;

    IAuthenticationService* _authentication = nullptr;
    IAuthenticationEvents* _events = nullptr;
    core::IToastService* _toasts = nullptr;

    BOOST_DESCRIBE_CLASS(ProviderSignInView, (), (), (),
                         (_signInContainer, _signOutContainer, _processingContainer, _signInButton,
                          _signOutButton, _processingButton))
};

class GooglePlayGamesSignInView final : public ProviderSignInView {
protected:
    ProviderType Provider() const override { return ProviderType::GooglePlayGames; }
    std::string_view SuccessKey() const override { return "CLOUD_SAVE_LOGIN_GOOGLE_PLAY_SUCCESS"; }
    std::string_view FailKey() const override { return "CLOUD_SAVE_LOGIN_GOOGLE_PLAY_FAIL"; }

    BOOST_DESCRIBE_CLASS(GooglePlayGamesSignInView, (ProviderSignInView), (), (), ())
};

/// The Apple twin. This build runs where there is no Apple sign-in to offer, so the element hides
/// itself at start and never takes part.
class AppleSignInView final : public ProviderSignInView {
protected:
    void Start() override;
    ProviderType Provider() const override { return ProviderType::Apple; }
    std::string_view SuccessKey() const override { return "CLOUD_SAVE_LOGIN_APPLE_SUCCESS"; }
    std::string_view FailKey() const override { return "CLOUD_SAVE_LOGIN_APPLE_FAIL"; }

    BOOST_DESCRIBE_CLASS(AppleSignInView, (ProviderSignInView), (), (), ())
};

/// Invites the player to sign in to game services for cloud saving; its template carries the
/// sign-in element. Closes itself once the account is signed in, or by its close and backdrop.
class EnableGooglePlayCloudSavePopupView final
    : public core::Popup,
      public engine::Injectable<EnableGooglePlayCloudSavePopupView> {
public:
    void Construct(IAuthenticationEvents& events, IAuthenticationService& authentication,
                   core::IPopupService& popups);

    core::PopupName GetPopupName() const override { return core::PopupName::EnableGooglePlayCloudSave; }
    void Show() override;

private:
    void Close();

    engine::Handle<engine::ui::Button> _closeButton;
    engine::Handle<engine::ui::Button> _backgroundButton;

    IAuthenticationEvents* _events = nullptr;
    IAuthenticationService* _authentication = nullptr;
    core::IPopupService* _popups = nullptr;

    BOOST_DESCRIBE_CLASS(EnableGooglePlayCloudSavePopupView, (core::Popup), (), (),
                         (_closeButton, _backgroundButton))
};

/// A badge that asks for attention while no platform account is linked.
class SignInNotification final : public engine::Component, public engine::Injectable<SignInNotification> {
public:
    void Construct(IAuthenticationService& authentication, IAuthenticationEvents& events);
    void Draw();

protected:
    void Start() override;

private:
    engine::Handle<engine::GameObject> _container;

    IAuthenticationService* _authentication = nullptr;
    IAuthenticationEvents* _events = nullptr;

    BOOST_DESCRIBE_CLASS(SignInNotification, (), (), (), (_container))
};

}  // namespace game
