#include "core/Localization/LocalizationService.h"

namespace core {

LocalizationService::LocalizationService(ILanguageRepository& repository, engine::Localization& strings,
                                         std::function<void()> restart)
    : _repository(repository), _strings(strings), _restart(std::move(restart)) {}

void LocalizationService::Initialize() {
    const auto saved = _repository.GetLanguage();
    if (saved && !saved->empty())
        _strings.SelectLocale(*saved);
    else
        _strings.SelectDefault();
}

void LocalizationService::ChangeLanguage(std::string_view languageId) {
    _repository.SaveLanguage(languageId);
    _strings.SelectLocale(languageId);
    if (_restart) _restart();
}

}  // namespace core
