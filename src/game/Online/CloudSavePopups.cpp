/*
 * Fills and shows the cloud save popups and a status line about linked accounts. The conflict
 * popup shows the dates of both saves and passes the player's choice on once; the new version
 * popup opens the store address from the settings. Both take typed parameters in one `Show` and
 * then call the plain `Show`, which subscribes the buttons. The status view needs `Construct`
 * before `Start` and redraws when authentication changes.
 */
#include "game/Online/CloudSavePopups.h"

#include "core/Formatting/DateFormat.h"
#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/Popups/IPopupService.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/host/Settings.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/Online/Authentication.h"
#include "game/Online/CloudSaveRules.h"
#include "platform/SystemLinks.h"

RAILHEAD_COMPONENT(game::CloudSaveConflictPopupView);
RAILHEAD_COMPONENT(game::NewVersionAvailablePopupView);
RAILHEAD_COMPONENT(game::CloudSaveStatusView);

namespace game {

namespace {
std::string Localized(std::string_view key) {
    return core::QuenbryLocalization::Get(key, core::QuenbryLocalization::DefaultTable);
}
// The time is formatted with the offset stored with that copy, so saves from different time zones
// each keep their own clock.
std::string MadeAt(const CloudSaveMetadata& meta) {
    return core::FormatDateTime(meta.UploadTime, meta.UtcOffsetMinutes);
}
}  // namespace

void CloudSaveConflictPopupView::Show(const std::shared_ptr<core::PopupParameters>& parameters) {
    // Parameters that are null or of another type give a null cast; the popup still opens, with
    // its date texts untouched.
    if (const auto* conflict = dynamic_cast<const CloudSaveConflictPopupParameters*>(parameters.get())) {
        if (auto* text = _cloudDateText.Get()) text->text = MadeAt(conflict->CloudSaveMetadata);
        if (auto* text = _localDateText.Get()) text->text = MadeAt(conflict->LocalSaveMetadata);
        _resolve = conflict->Resolve;
    }
    Show();
}

void CloudSaveConflictPopupView::Show() {
    if (auto* button = _cloudButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { Answer(true); }));
    if (auto* button = _localButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { Answer(false); }));
    Popup::Show();
}

void CloudSaveConflictPopupView::Answer(bool useCloudSave) {
    // Disabled first, so that a second click cannot answer while the callback runs.
    for (auto* button : {_cloudButton.Get(), _localButton.Get()})
        if (button) button->interactable = false;
    // The answer may hide this popup (a restart): nothing of it is touched afterwards.
    auto resolve = std::move(_resolve);
    // A moved-from function has an unspecified state, so it is emptied explicitly; a second answer
    // then finds nothing to call.
    _resolve = nullptr;
    // Taken before the callback, as `Lifetime()` must not be asked once the popup is gone.
    auto alive = Lifetime().Token();
    if (resolve) resolve(useCloudSave);
    // Taking the cloud copy ends in a restart, which removes the popup; keeping the local save
    // goes on in this game, so the choice must not stay on screen.
    if (!useCloudSave && engine::IsAlive(alive) && !IsDestroyed() && _popups)
        _popups->Hide(core::PopupName::CloudSaveConflict);
}

void NewVersionAvailablePopupView::Construct(platform::ISystemLinks& links, engine::Settings& settings) {
    _links = &links;
    _settings = &settings;
}

void NewVersionAvailablePopupView::Show(const std::shared_ptr<core::PopupParameters>& parameters) {
    std::string version;
    if (const auto* newer = dynamic_cast<const NewVersionAvailablePopupParameters*>(parameters.get()))
        version = newer->Version;
    if (auto* text = _text.Get()) {
        // A translation that does not fit the argument makes `Format` throw; the raw text is then
        // shown, so the popup still opens.
        try {
            text->text = core::Format(Localized(DescriptionKey), version);
        } catch (const std::invalid_argument&) {
            engine::log::Error("[CloudSave] The text of {} does not format", DescriptionKey);
            text->text = Localized(DescriptionKey);
        }
    }
    Show();
}

void NewVersionAvailablePopupView::Show() {
    if (auto* button = _button.Get(); button && _links && _settings)
        Lifetime().Add(button->OnClick().Subscribe([this] {
            // The address is read at the click, and without one the click does nothing.
            if (const auto address = _settings->Find(StoreAddressSetting)) _links->OpenUrl(*address);
        }));
    Popup::Show();
}

void CloudSaveStatusView::Construct(IAuthenticationService& authentication, IAuthenticationEvents& events) {
    _authentication = &authentication;
    _events = &events;
}

void CloudSaveStatusView::Start() {
    // `Construct` sets both pointers together, so this check covers `_events` too.
    if (!_authentication) return;
    Draw();
    Lifetime().Add(_events->OnAuthenticationChanged().Subscribe([this](engine::Unit) { Draw(); }));
}

void CloudSaveStatusView::Draw() {
    if (auto* text = _statusText.Get())
        text->text = Localized(_authentication->HasLinkedProviders() ? EnabledKey : DisabledKey);
}

}  // namespace game
