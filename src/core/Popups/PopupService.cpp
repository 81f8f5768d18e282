/*
 * Keeps the stack of open popups and runs each one from lookup to disposal. Showing finds the
 * definition and template, builds the view, initializes its presenter, pushes the entry, shows the
 * view and then publishes the event. Hiding removes the entry first, then publishes and hides the
 * view. Entries are handles, so a popup destroyed elsewhere merely reads as gone.
 */
#include "core/Popups/PopupService.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

RAILHEAD_COMPONENT(core::PopupHolder);

namespace core {

namespace {
/// The name of a popup that still exists.
bool Named(const engine::Handle<Popup>& entry, PopupName name) {
    // The name is asked of the live view, so a gone entry never matches, and a view that doesn't
    // override `GetPopupName` makes the search throw.
    auto* popup = entry.Get();
    return popup && popup->GetPopupName() == name;
}
}  // namespace

PopupService::PopupService(PopupFactory& popupFactory, PresenterFactory& presenterFactory,
                           IAppStateHandler* appStateHandler, PopupEvents& events)
    : _popupFactory(popupFactory),
      _presenterFactory(presenterFactory),
      _appStateHandler(appStateHandler),
      _events(events) {}

void PopupService::Initialize() {
    // The flag keeps a second call from registering twice and lets `Dispose` unregister only after
    // a registration.
    if (_appStateHandler && !_registered) {
        _appStateHandler->RegisterRestartable(*this);
        _registered = true;
    }
}

void PopupService::Dispose() {
    if (_appStateHandler && _registered) _appStateHandler->UnregisterRestartable(*this);
    _registered = false;
}

bool PopupService::IsShowing(PopupName name) const {
    return std::ranges::any_of(_activePopups, [name](const auto& entry) { return Named(entry, name); });
}

ShownPopup PopupService::Show(PopupName name, std::shared_ptr<PopupParameters> parameters) {
    IPopupLoader& loader = _popupFactory.ResolveLoader();
    const PopupDefinition* definition = loader.GetPopupDefinition(name);
    if (!definition) return {};
    auto templateName = loader.GetPrefabByName(definition->View);
    if (!templateName) return {};

    Popup* view = _popupFactory.Create(*templateName, _root.Get());
    if (!view) return {};
    engine::Handle<Popup> handle(view);

    std::shared_ptr<IPopupPresenter> presenter;
    if (definition->CreatePresenter) {
        presenter = _presenterFactory.Create(*definition);
        // The presenter is set up before the view is pushed and shown, so `IsShowing` doesn't yet
        // count this popup during `Init`.
        presenter->Initialize(view, parameters);
        // Disposed once: when the popup hides, or when it goes with its scene without hiding.
        auto disposed = std::make_shared<bool>(false);
        // The captured pointer keeps the presenter alive until its disposal, even when the caller
        // drops the returned one.
        auto dispose = [presenter, disposed] {
            if (std::exchange(*disposed, true)) return;
            presenter->Dispose();
        };
        view->OnHide().Subscribe(view->Lifetime(), dispose);
        view->Lifetime().Add(dispose);
    }

    // Pushed before showing, so code run by the view's `Show` already finds the popup on the
    // stack.
    _activePopups.push_back(handle);
    // Always through the parameter form, even with none: a view that needs its parameters says so
    // there, and the base passes on to `Show()` for the views that take none.
    view->Show(parameters);
    _events.PublishShow(handle);
    return {handle, presenter};
}

void PopupService::Hide(PopupName name) {
    auto found =
        std::ranges::find_if(_activePopups, [name](const auto& entry) { return Named(entry, name); });
    if (found == _activePopups.end()) {
        engine::log::Error("The popup {} that you're trying to hide is not an active popup", ToString(name));
        return;
    }
    // The handle is copied because erasing invalidates `found`, and the entry goes first so that
    // hide listeners see the stack without this popup.
    engine::Handle<Popup> popup = *found;
    _activePopups.erase(found);
    if (popup) {
        _events.PublishHide(popup);
        // Looked up again, since a subscriber to the hide event may have destroyed the popup.
        if (auto* live = popup.Get()) live->Hide();
    }
    // Read after the hide, so a popup opened by a listener meanwhile is the one announced.
    if (!_activePopups.empty()) _events.PublishReturnTop(_activePopups.back());
}

void PopupService::HideAll() {
    // Taken first: a popup's hide may show or hide others, which then land in a fresh list.
    auto popups = std::exchange(_activePopups, {});
    for (auto& popup : popups) {
        if (!popup) continue;
        _events.PublishHide(popup);
        if (auto* live = popup.Get()) live->Hide();
    }
}

void PopupService::SetTransform(engine::GameObject& root) {
    _root = engine::Handle<engine::GameObject>(root);
}

bool PopupService::IsOnTop(const Popup& popup) const {
    if (_activePopups.empty()) return false;
    // A top entry whose popup is gone gives false, even with live popups below it.
    auto* top = _activePopups.back().Get();
    return top && top->GetPopupName() == popup.GetPopupName();
}

void PopupService::OnAppRestart() {
    // Subscribers lose their old streams here, and the popups are forgotten without being hidden
    // or announced.
    _events.Renew();
    _activePopups = {};
}

std::vector<std::string> PopupService::ActivePopupNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _activePopups)
        if (auto* popup = entry.Get()) names.push_back(ToString(popup->GetPopupName()));
    return names;
}

void PopupHolder::Construct(IPopupService& popups) { _popups = &popups; }

void PopupHolder::Awake() {
    // Injection has to call `Construct` before this runs; otherwise the root stays as it was.
    if (_popups) _popups->SetTransform(Owner());
}

}  // namespace core
