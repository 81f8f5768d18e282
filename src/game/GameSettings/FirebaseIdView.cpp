/*
 * Shows the signed-in player's id and copies it on a tap. The id is read from the save at each use
 * and never cached here, so a redraw after an authentication change is enough to stay current.
 */
#include "game/GameSettings/FirebaseIdView.h"

#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/ToastNotification/IToastService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/Online/Authentication.h"
#include "platform/SystemLinks.h"

RAILHEAD_COMPONENT(game::FirebaseIdView);

namespace game {

void FirebaseIdView::Construct(ICommandApplier& commandApplier, IAuthenticationEvents& events,
                               core::IToastService& toasts, platform::ISystemLinks& links) {
    _commandApplier = &commandApplier;
    _events = &events;
    _toasts = &toasts;
    _links = &links;
}

std::string FirebaseIdView::Id() const { return _commandApplier->Save().AuthenticationUserID.value_or(""); }

void FirebaseIdView::OnEnable() {
    if (!_commandApplier) return;
    // A fresh lifetime for each enabling holds both subscriptions, and OnDisable drops it. Without
    // that, every reopening would add another redraw and another copy per tap.
    _whileEnabled = std::make_unique<engine::Lifetime>();
    Draw();
    _whileEnabled->Add(_events->OnAuthenticationChanged().Subscribe([this](engine::Unit) { Draw(); }));
    if (auto* tap = button.Get()) _whileEnabled->Add(tap->OnClick().Subscribe([this] { Copy(); }));
}

void FirebaseIdView::Draw() {
    if (auto* text = idText.Get()) text->text = Id();
}

void FirebaseIdView::Copy() {
    const std::string id = Id();
    _links->CopyToClipboard(id);
    const std::string copied =
        core::QuenbryLocalization::Get(core::Keys::IDCopied, core::QuenbryLocalization::DefaultTable);
    // A translation with a malformed placeholder makes Format throw. The id is already on the
    // clipboard by then, so the toast falls back to the unformatted text.
    try {
        _toasts->ShowToast(core::Format(copied, id), ToastSeconds);
    } catch (const std::invalid_argument&) {
        _toasts->ShowToast(copied, ToastSeconds);
    }
}

}  // namespace game
