#pragma once

// Popups any feature can show without a view of its own: a question and a text field.

#include "core/Popups/Popup.h"
#include "core/Popups/PopupParameters.h"
#include "core/Popups/PopupPresenter.h"
#include "engine/di/Injection.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <string>

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui

namespace core {

class IPopupService;

/// A yes/no question any feature can ask without a view of its own. The buttons only run the
/// actions; the actions close the dialog (or restart the game).
class GenericConfirmationPopupView final : public Popup {
public:
    struct Parameters final : PopupParameters {
        Parameters(std::string title, std::string message, std::function<void()> onYes,
                   std::function<void()> onNo, std::string yesMessage = {}, std::string noMessage = {},
                   bool showSprite = false, std::string sprite = {})
            : Title(std::move(title)),
              Message(std::move(message)),
              OnYes(std::move(onYes)),
              OnNo(std::move(onNo)),
              YesMessage(std::move(yesMessage)),
              NoMessage(std::move(noMessage)),
              ShowSprite(showSprite),
              Sprite(std::move(sprite)) {}

        std::string Title;
        std::string Message;
        std::function<void()> OnYes;  // none: the confirm button does nothing
        std::function<void()> OnNo;
        std::string YesMessage;  // empty keeps the template's label
        std::string NoMessage;
        bool ShowSprite;
        std::string Sprite;  // empty keeps the template's picture
    };

    PopupName GetPopupName() const override { return PopupName::GenericConfirmationPopup; }
    using Popup::Show;
    /// Parameters of another kind are the caller's mistake: an error line, and the dialog closes.
    void Show(const std::shared_ptr<PopupParameters>& parameters) override;

private:
    engine::Handle<engine::ui::Text> _titleText;
    engine::Handle<engine::ui::Text> _messageText;
    engine::Handle<engine::ui::Text> _yesText;
    engine::Handle<engine::ui::Text> _noText;
    engine::Handle<engine::ui::Button> _confirmButton;
    engine::Handle<engine::ui::Button> _cancelButton;
    engine::Handle<engine::ui::Image> _image;
    engine::Handle<engine::GameObject> _imageContainer;
    std::shared_ptr<Parameters> _parameters;

    BOOST_DESCRIBE_CLASS(GenericConfirmationPopupView, (Popup), (), (),
                         (_titleText, _messageText, _yesText, _noText, _confirmButton, _cancelButton, _image,
                          _imageContainer))
};

/// A text-input dialog whose apply action is free or costs gems. A presenter derived from
/// `InputFieldPresenter` decides which, and what applying does.
class GenericInputFieldPopupView final : public Popup {
public:
    PopupName GetPopupName() const override { return PopupName::GenericInputFieldPopup; }

    void ShowGemsButtonContainer(bool isActive);
    void ShowFreeButtonContainer(bool isActive);
    /// In big-number notation: 1500 reads "1.5K".
    void SetGemsPrice(double price);
    void SetTitleAndDescription(const std::string& title, const std::string& description);
    void SetApplyForFreeText(const std::string& text);
    void SetGemsCounterVisibility(bool isVisible);

    engine::Handle<engine::ui::InputField> InputField;
    engine::Handle<engine::ui::Button> CloseButton;
    engine::Handle<engine::ui::Button> OutsideClickArea;
    engine::Handle<engine::ui::Button> GoToShopButton;
    engine::Handle<engine::ui::Button> ApplyForGemsButton;
    engine::Handle<engine::ui::Button> ApplyForFreeButton;

private:
    engine::Handle<engine::ui::Text> _titleText;
    engine::Handle<engine::ui::Text> _descriptionText;
    engine::Handle<engine::GameObject> _gemsCounterContainer;
    engine::Handle<engine::GameObject> _changeForGemsButtonContainer;
    engine::Handle<engine::ui::Text> _gemsPriceText;
    engine::Handle<engine::GameObject> _changeForFreeButtonContainer;
    engine::Handle<engine::ui::Text> _applyForFreeButtonText;

    BOOST_DESCRIBE_CLASS(GenericInputFieldPopupView, (Popup),
                         (InputField, CloseButton, OutsideClickArea, GoToShopButton, ApplyForGemsButton,
                          ApplyForFreeButton),
                         (),
                         (_titleText, _descriptionText, _gemsCounterContainer, _changeForGemsButtonContainer,
                          _gemsPriceText, _changeForFreeButtonContainer, _applyForFreeButtonText))
};

/// The base of an input dialog's logic: closing (the close button or a tap outside) and the texts.
class InputFieldPresenter : public PopupPresenter<GenericInputFieldPopupView> {
public:
    explicit InputFieldPresenter(IPopupService& popupService) : PopupService(&popupService) {}

    void Init() override;
    void Dispose() override {}
    virtual std::string GetTitle() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual void OnCloseButtonClicked();

protected:
    IPopupService* PopupService = nullptr;
};

}  // namespace core
