#include "core/Localization/LocalizationService.h"

#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/assets/Assets.h"

namespace core {
namespace {

engine::Localization& Strings() { return engine::resources::Current().Strings(); }

}  // namespace

LocalizationService::LocalizationService(ILanguageRepository& repository, IAppStateHandler& appStateHandler)
    : _repository(repository), _appStateHandler(appStateHandler) {}

void LocalizationService::Initialize() {
    const auto saved = _repository.GetLanguage();
    if (saved && !saved->empty())
        Strings().SelectLocale(*saved);
    else
        Strings().SelectDefault();
}

void LocalizationService::ChangeLanguage(std::string_view languageId) {
    _repository.SaveLanguage(languageId);  // with its own write request, so it survives the restart
    Strings().SelectLocale(languageId);
    _appStateHandler.OnAppRestart();
    GameSceneHelper::ReloadGame(std::string(SceneNames::Entry));
}

}  // namespace core
