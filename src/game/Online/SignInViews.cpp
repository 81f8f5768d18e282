/*
 * Shows the account state in the sign-in elements, the cloud save popup and the badge. Each view
 * receives its services through Construct and subscribes when it starts or is shown, with its
 * subscriptions tied to its own lifetime. Clicks pass requests to the authentication service, and
 * the views follow its change event to redraw or close rather than tracking the result themselves.
 */
#include "game/Online/SignInViews.h"

#include "core/Localization/QuenbryLocalization.h"
#include "core/Popups/IPopupService.h"
#include "core/ToastNotification/IToastService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"

RAILHEAD_COMPONENT(game::GooglePlayGamesSignInView);
RAILHEAD_COMPONENT(game::AppleSignInView);
RAILHEAD_COMPONENT(game::EnableGooglePlayCloudSavePopupView);
RAILHEAD_COMPONENT(game::SignInNotification);

namespace game {

namespace {
// Accepts null, so a template may leave out a container.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void ProviderSignInView::Construct(IAuthenticationService& authentication, IAuthenticationEvents& events,
                                   core::IToastService& toasts) {
    _authentication = &authentication;
    _events = &events;
    _toasts = &toasts;
}

void ProviderSignInView::Start() { Bind(); }

void ProviderSignInView::Bind() {
    // Without injected services the element stays as its template set it, with no handlers.
    if (!_authentication) return;
    if (auto* button = _signInButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { OnSignInClicked(); }));
    if (auto* button = _signOutButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { OnSignOutClicked(); }));
    if (auto* button = _processingButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { OnProcessingClicked(); }));
    Draw();
    Lifetime().Add(_events->OnAuthenticationChanged().Subscribe([this](engine::Unit) { Draw(); }));
}

// Busy outranks linked, so one container shows at a time: linked and busy gives the processing
// one, linked and idle the sign-out one.
void ProviderSignInView::Draw() {
    const bool linked = _authentication->IsLinked(Provider());
    const bool busy = _authentication->IsProcessing();
    SetActive(_processingContainer.Get(), busy);
    SetActive(_signOutContainer.Get(), linked && !busy);
    SetActive(_signInContainer.Get(), !linked && !busy);
}

// A null argument hides all the containers present, since it matches none of them.
void ProviderSignInView::ShowOnly(engine::GameObject* shown) {
    for (auto* container : {_signInContainer.Get(), _signOutContainer.Get(), _processingContainer.Get()})
        SetActive(container, container == shown);
}

void ProviderSignInView::OnSignInClicked() {
    // Comes before the request, so that an answer given during the call can still redraw over the
    // busy state.
    ShowOnly(_processingContainer.Get());
    // The platform's answer may come after this element is gone: it reaches only a live one.
    auto alive = Lifetime().Token();
    // The answer chooses a toast and leaves the containers alone; the change event redraws those.
    _authentication->LinkWithProvider(Provider(), [this, alive](const OnProviderSignInStateChanged& ev) {
        if (!engine::IsAlive(alive)) return;
        const std::string_view key = ev.IsSignedIn ? SuccessKey() : FailKey();
        _toasts->ShowToast(core::QuenbryLocalization::Get(key, core::QuenbryLocalization::DefaultTable),
                           ToastSeconds);
    });
}

void ProviderSignInView::OnSignOutClicked() {
    ShowOnly(_processingContainer.Get());
    _authentication->UnlinkWithProvider(Provider());
}

// Pressing the busy button tells the player that work is under way and starts no second request.
void ProviderSignInView::OnProcessingClicked() {
    _toasts->ShowToast(core::QuenbryLocalization::Get(ProgressKey, core::QuenbryLocalization::DefaultTable),
                       ToastSeconds);
}

// Bind is not called, so this element has no button handlers and does not follow the change event.
void AppleSignInView::Start() { Owner().SetActive(false); }

void EnableGooglePlayCloudSavePopupView::Construct(IAuthenticationEvents& events,
                                                   IAuthenticationService& authentication,
                                                   core::IPopupService& popups) {
    _events = &events;
    _authentication = &authentication;
    _popups = &popups;
}

void EnableGooglePlayCloudSavePopupView::Show() {
    Popup::Show();
    if (!_events) return;
    Lifetime().Add(_events->OnAuthenticationChanged().Subscribe([this](engine::Unit) {
        // Other account changes leave the popup open; being signed in to Google Play Games is what
        // closes it.
        if (_authentication->IsSignedIn(ProviderType::GooglePlayGames)) Close();
    }));
    if (auto* button = _closeButton.Get()) Lifetime().Add(button->OnClick().Subscribe([this] { Close(); }));
    if (auto* button = _backgroundButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { Close(); }));
}

void EnableGooglePlayCloudSavePopupView::Close() {
    // The change event and both buttons lead here, so a call may come once the popup is already
    // destroyed; it is then ignored.
    if (!IsDestroyed()) _popups->Hide(core::PopupName::EnableGooglePlayCloudSave);
}

void SignInNotification::Construct(IAuthenticationService& authentication, IAuthenticationEvents& events) {
    _authentication = &authentication;
    _events = &events;
}

void SignInNotification::Start() {
    // Draw dereferences the service without a check, so it must not be reached when injection has
    // not happened.
    if (!_authentication) return;
    Lifetime().Add(_events->OnAuthenticationChanged().Subscribe([this](engine::Unit) { Draw(); }));
    Draw();
}

// One linked provider of whatever kind is enough to hide the badge.
void SignInNotification::Draw() { SetActive(_container.Get(), !_authentication->HasLinkedProviders()); }

}  // namespace game
