/*
 * Lets the player pick a language from a fixed row of buttons and confirm it before it is applied.
 * Opening the popup fills the buttons from the available locales and highlights the selected one;
 * a tap on another opens a confirmation, whose callback asks the localization service for the
 * change. The opener button and the installer make the popup reachable: one shows it, the other
 * binds the services and the popup registrations.
 */
#include "game/GameSettings/LanguageSelect.h"

#include "core/GenericPopups/GenericPopups.h"
#include "core/Localization/LocalizationService.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/Popups/IPopupService.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/SaveGame/LanguageRepository.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::LanguageButton);
RAILHEAD_COMPONENT(game::LanguageSelectPopupView);
RAILHEAD_COMPONENT(game::OpenLanguageSelectButton);
RAILHEAD_COMPONENT(game::LocalizationInstaller);

namespace game {

namespace {
engine::Localization& Strings() { return engine::resources::Current().Strings(); }
}  // namespace

// Buttons are reused each time the list is filled, so the old listeners are removed first;
// otherwise one tap would run the handlers of earlier fillings too.
void LanguageButton::Set(std::function<void()> onClick, std::string localeCode,
                         const std::string& nativeName) {
    _assignedLocale = std::move(localeCode);
    if (auto* text = languageNameText.Get()) text->text = nativeName;
    if (auto* target = button.Get()) {
        target->OnClick().RemoveAllListeners();
        target->OnClick().AddListener(std::move(onClick));
    }
}

void LanguageButton::SetSelected(bool isSelected) {
    if (auto* selected = selectedButton.Get()) selected->SetActive(isSelected);
    if (auto* unselected = unselectedButton.Get()) unselected->SetActive(!isSelected);
}

void LanguageSelectPopupView::Construct(core::IPopupService& popupService,
                                        core::ILocalizationService& localizationService) {
    _popupService = &popupService;
    _localizationService = &localizationService;
}

void LanguageSelectPopupView::Show() {
    Popup::Show();
    Fill();
    if (auto* close = _closeButton.Get())
        close->OnClick().AddListener([this] { _popupService->Hide(core::PopupName::LanguageSelect); });
}

// Reads the selection and the locale list anew at every Show, so a change made since the last
// opening is reflected.
void LanguageSelectPopupView::Fill() {
    const engine::LocaleInfo* selected = Strings().SelectedLocale();
    _selectedLanguageId = selected ? selected->code : std::string();

    std::vector<engine::LocaleInfo> locales = Strings().AvailableLocales();
    // Comparing the two tests with > puts true before false, which moves FirstLanguageToShow to
    // the front. The stable sort keeps the rest in their given order: with B as the first
    // language, A, B, C becomes B, A, C.
    std::ranges::stable_sort(locales, [](const auto& a, const auto& b) {
        return (a.code == FirstLanguageToShow) > (b.code == FirstLanguageToShow);
    });
    // With 3 buttons and 5 locales, the warning names the locale at index 3, the first one without
    // a button. The index is valid because this branch runs only when there are more locales than
    // buttons.
    if (locales.size() > languageButtons.size())
        engine::log::Warning("The language list has room for {} of {} languages; {} and later are left off",
                             languageButtons.size(), locales.size(), locales[languageButtons.size()].code);

    for (std::size_t i = 0; i < languageButtons.size(); ++i) {
        LanguageButton* button = languageButtons[i].Get();
        if (!button) continue;
        const bool used = i < locales.size();
        // Spare buttons are switched off, and a button hidden by an earlier, shorter list comes
        // back on when it is needed again.
        button->Owner().SetActive(used);
        if (!used) continue;
        const std::string code = locales[i].code;
        button->Set([this, code] { OnLanguageButtonClicked(code); }, code, locales[i].nativeName);
    }
    Refresh();
}

// Inactive buttons are passed over, since they may still carry the locale of an earlier filling.
void LanguageSelectPopupView::Refresh() {
    for (const auto& handle : languageButtons)
        if (LanguageButton* button = handle.Get(); button && button->Owner().ActiveSelf())
            button->SetSelected(button->AssignedLocale() == _selectedLanguageId);
}

// A tap on the current language does nothing. For another, the highlight stays where it is,
// because the selected id is not touched here and the change waits for the confirmation. The
// callbacks capture the services and the id by value instead of this view, so they do not depend
// on the view still existing when they run.
void LanguageSelectPopupView::OnLanguageButtonClicked(const std::string& languageId) {
    if (languageId == _selectedLanguageId) return;
    auto* popups = _popupService;
    auto* localization = _localizationService;
    auto parameters = std::make_shared<core::GenericConfirmationPopupView::Parameters>(
        core::QuenbryLocalization::Get("SETTINGS_CHANGE_LANGUAGE_TITLE",
                                       core::QuenbryLocalization::DefaultTable),
        core::QuenbryLocalization::Get("SETTINGS_CHANGE_LANGUAGE_DESCRIPTION",
                                       core::QuenbryLocalization::DefaultTable),
        [localization, languageId] { localization->ChangeLanguage(languageId); },
        [popups] { popups->Hide(core::PopupName::GenericConfirmationPopup); }, std::string(), std::string(),
        /*showSprite=*/true);
    _popupService->Show(core::PopupName::GenericConfirmationPopup, parameters);
}

void OpenLanguageSelectButton::Construct(core::IPopupService* popupService,
                                         core::ILocalizationService* localizationService) {
    _popupService = popupService;
    _localizationService = localizationService;
}

// The services arrive as pointers and may be null. In a scene that lacks either one, or when no
// button is found in the handle or on this object, the whole object is hidden so that the player
// sees no dead control.
void OpenLanguageSelectButton::Awake() {
    auto* button = _button.Get();
    if (!button) button = Owner().GetComponent<engine::ui::Button>();
    if (!_localizationService || !_popupService || !button) {
        Owner().SetActive(false);
        return;
    }
    button->OnClick().AddListener([this] { _popupService->Show(core::PopupName::LanguageSelect); });
}

void LocalizationInstaller::Install(engine::Container& container) {
    container.Bind<LanguageRepository>().InterfacesAndSelf().AsSingle();
    container.Bind<core::LocalizationService>().Interfaces().AsSingle();
    container.Bind<LanguagePopupRegistrations>().Interfaces().AsSingle();
}

// The confirmation popup is registered along with the language list because the list opens it by
// name.
void LanguagePopupRegistrations::RegisterPopups(core::PopupLoader& loader) const {
    loader.Register<LanguageSelectPopupView>(core::PopupName::LanguageSelect);
    loader.Register<core::GenericConfirmationPopupView>(core::PopupName::GenericConfirmationPopup);
}

}  // namespace game
