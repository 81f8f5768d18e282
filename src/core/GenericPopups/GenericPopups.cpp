/*
 * Fills the shared question and text-input dialogs and wires their buttons. The confirmation view
 * takes its texts, picture and button actions from the parameters passed to `Show`. The input view
 * has only setters and exposes its buttons, and the presenter's `Init` writes the first texts and
 * connects closing. Labels and containers are reached through handles that are checked at each
 * use, so a template may leave one out.
 */
#include "core/GenericPopups/GenericPopups.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/Popups/IPopupService.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

RAILHEAD_COMPONENT(core::GenericConfirmationPopupView);
RAILHEAD_COMPONENT(core::GenericInputFieldPopupView);

namespace core {

namespace {
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (auto* target = object.Get()) target->SetActive(active);
}
void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (auto* target = label.Get()) target->text = text;
}
}  // namespace

void GenericConfirmationPopupView::Show(const std::shared_ptr<PopupParameters>& parameters) {
    // The cast gives null both for a null pointer and for parameters of another kind, so the one
    // check below covers both.
    _parameters = std::dynamic_pointer_cast<Parameters>(parameters);
    if (!_parameters) {
        engine::log::Error("The confirmation was asked without its question; it closes");
        Hide();
        return;
    }
    Popup::Show();
    SetText(_titleText, _parameters->Title);
    SetText(_messageText, _parameters->Message);
    if (!_parameters->YesMessage.empty()) SetText(_yesText, _parameters->YesMessage);
    if (!_parameters->NoMessage.empty()) SetText(_noText, _parameters->NoMessage);
    SetActive(_imageContainer, _parameters->ShowSprite);
    // The picture changes only when it is shown and named; otherwise the image keeps the sprite it
    // has.
    if (_parameters->ShowSprite && !_parameters->Sprite.empty())
        if (auto* image = _image.Get()) image->sprite = _parameters->Sprite;
    // The actions may hide the dialog; they run from a copy of the parameters they came with.
    if (_confirmButton)
        _confirmButton->OnClick().AddListener([parameters = _parameters] {
            // Calling an empty `std::function` throws `std::bad_function_call`, so a question
            // without this action needs the test.
            if (parameters->OnYes) parameters->OnYes();
        });
    if (_cancelButton)
        _cancelButton->OnClick().AddListener([parameters = _parameters] {
            if (parameters->OnNo) parameters->OnNo();
        });
}

void GenericInputFieldPopupView::ShowGemsButtonContainer(bool isActive) {
    SetActive(_changeForGemsButtonContainer, isActive);
}
void GenericInputFieldPopupView::ShowFreeButtonContainer(bool isActive) {
    SetActive(_changeForFreeButtonContainer, isActive);
}
void GenericInputFieldPopupView::SetGemsPrice(double price) {
    SetText(_gemsPriceText, ToNotationFloor(price, "0.##", 2));
}
void GenericInputFieldPopupView::SetTitleAndDescription(const std::string& title,
                                                        const std::string& description) {
    SetText(_titleText, title);
    SetText(_descriptionText, description);
}
void GenericInputFieldPopupView::SetApplyForFreeText(const std::string& text) {
    SetText(_applyForFreeButtonText, text);
}
void GenericInputFieldPopupView::SetGemsCounterVisibility(bool isVisible) {
    SetActive(_gemsCounterContainer, isVisible);
}

// Without a view nothing is connected. The listeners hold a bare `this`, so the presenter must
// outlive every click they can receive. Title and description are read once here; a later change
// in what the getters return needs another `SetTitleAndDescription`.
void InputFieldPresenter::Init() {
    GenericInputFieldPopupView* view = View();
    if (!view) return;
    for (auto* button : {view->CloseButton.Get(), view->OutsideClickArea.Get()})
        if (button) button->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    view->SetTitleAndDescription(GetTitle(), GetDescription());
}

// Both the close button and the outside area end here, so an override changes what both do.
void InputFieldPresenter::OnCloseButtonClicked() {
    if (PopupService) PopupService->Hide(PopupName::GenericInputFieldPopup);
}

}  // namespace core
