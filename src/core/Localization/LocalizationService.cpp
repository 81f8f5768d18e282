/*
 * Selects the string tables' locale at start and on request. A saved code wins at start; otherwise
 * the device's language name is matched against the available locales. A change saves the code,
 * selects it, notifies the app-state handler and only then reloads the entry scene.
 */
#include "core/Localization/LocalizationService.h"

#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/assets/Assets.h"

#include <algorithm>

namespace core {
namespace {

// Looked up on each call instead of cached, so it follows whichever catalogue is current.
engine::Localization& Strings() { return engine::resources::Current().Strings(); }

}  // namespace

LocalizationService::LocalizationService(ILanguageRepository& repository, IAppStateHandler& appStateHandler)
    : _repository(repository), _appStateHandler(appStateHandler) {}

void SelectDeviceLanguage(engine::Localization& strings, std::string_view deviceLanguage) {
    const auto& locales = strings.AvailableLocales();
    const auto named = std::find_if(locales.begin(), locales.end(), [&](const engine::LocaleInfo& locale) {
        return locale.name.find(deviceLanguage) != std::string::npos;
    });
    // With no locales available, nothing is selected.
    if (named != locales.end())
        strings.SelectLocale(named->code);
    else if (!locales.empty())
        strings.SelectLocale(locales.front().code);
}

void LocalizationService::Initialize() {
    const auto saved = _repository.GetLanguage();
    // An empty saved code counts as no choice.
    if (saved && !saved->empty())
        Strings().SelectLocale(*saved);
    else
        SelectDeviceLanguage(Strings(), engine::Localization::SystemLanguageName());
}

void LocalizationService::ChangeLanguage(std::string_view languageId) {
    _repository.SaveLanguage(languageId);  // with its own write request, so it survives the restart
    Strings().SelectLocale(languageId);
    _appStateHandler.OnAppRestart();
    GameSceneHelper::ReloadGame(std::string(SceneNames::Entry));
}

}  // namespace core
