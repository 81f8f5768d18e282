#pragma once

// Language selection: the list popup, its buttons, the button that opens it and their installer.

#include "core/Popups/Popup.h"
#include "core/Popups/PopupLoader.h"
#include "engine/di/Context.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
namespace core {
class ILocalizationService;
class IPopupService;
}  // namespace core

namespace game {

/// One language of the list: its name in itself, and a look for the language in use.
class LanguageButton final : public engine::Component {
public:
    /// Replaces the button's listeners with `onClick` and shows the language's own name.
    void Set(std::function<void()> onClick, std::string localeCode, const std::string& nativeName);
    void SetSelected(bool isSelected);
    const std::string& AssignedLocale() const { return _assignedLocale; }

private:
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> languageNameText;
    engine::Handle<engine::GameObject> selectedButton;
    engine::Handle<engine::GameObject> unselectedButton;
    std::string _assignedLocale;

    BOOST_DESCRIBE_CLASS(LanguageButton, (), (), (),
                         (button, languageNameText, selectedButton, unselectedButton))
};

/// The languages the game ships, English first, the one in use marked. Choosing another asks
/// first, then saves the choice and restarts the game in it. Languages beyond the buttons the
/// layout holds are left off, with a warning.
class LanguageSelectPopupView final : public core::Popup, public engine::Injectable<LanguageSelectPopupView> {
public:
    static constexpr std::string_view FirstLanguageToShow = "en";

    void Construct(core::IPopupService& popupService, core::ILocalizationService& localizationService);
    core::PopupName GetPopupName() const override { return core::PopupName::LanguageSelect; }
    void Show() override;
    using Popup::Show;

    void OnLanguageButtonClicked(const std::string& languageId);

private:
    void Fill();
    void Refresh();

    engine::Handle<engine::ui::Button> _closeButton;
    std::vector<engine::Handle<LanguageButton>> languageButtons;
    core::IPopupService* _popupService = nullptr;
    core::ILocalizationService* _localizationService = nullptr;
    std::string _selectedLanguageId;

    BOOST_DESCRIBE_CLASS(LanguageSelectPopupView, (core::Popup), (), (), (_closeButton, languageButtons))
};

/// The settings' language button. It shows only where the language service is installed, since
/// without it there is nothing to choose.
class OpenLanguageSelectButton final : public engine::Component,
                                       public engine::Injectable<OpenLanguageSelectButton> {
public:
    void Construct(core::IPopupService* popupService, core::ILocalizationService* localizationService);

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Button> _button;
    core::IPopupService* _popupService = nullptr;
    core::ILocalizationService* _localizationService = nullptr;

    BOOST_DESCRIBE_CLASS(OpenLanguageSelectButton, (), (), (), (_button))
};

/// Brings the language choice in: at the start the saved language is selected, and the settings
/// offer the others. Install it in the entry context, so the language is chosen before any screen.
class LocalizationInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(LocalizationInstaller, (engine::InstallerComponent), (), (), ())
};

/// The language list and the question before the restart. Bound with the language service in the
/// entry context, so the settings can open the list in the menu and in a run alike.
class LanguagePopupRegistrations final : public core::IPopupRegistrations {
public:
    void RegisterPopups(core::PopupLoader& loader) const override;

    BOOST_DESCRIBE_CLASS(LanguagePopupRegistrations, (core::IPopupRegistrations), (), (), ())
};

}  // namespace game
