#pragma once

// The player's language: choosing it, saving it and announcing it.

#include "core/DiExtensions/AppStateHandler.h"
#include "engine/di/Lifecycle.h"
#include "engine/locale/Localization.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core {

/// The language the player chose, kept in the save.
class ILanguageRepository {
public:
    virtual ~ILanguageRepository() = default;
    /// The saved language code, or nothing when the player never chose one.
    virtual std::optional<std::string> GetLanguage() const = 0;
    /// Stores the choice and asks for a write, so it survives the restart that follows.
    virtual void SaveLanguage(std::string_view languageId) = 0;
};

class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;
    /// Switches the game to another language and restarts it from the entry scene.
    virtual void ChangeLanguage(std::string_view languageId) = 0;
};

/// The choice at start without a saved language: the first shipped language, in the order of the
/// list, whose English name contains `deviceLanguage` as written ("Portuguese" takes "Portuguese
/// (Brazil)" when that comes first), else the first shipped language.
void SelectDeviceLanguage(engine::Localization& strings, std::string_view deviceLanguage);

/// Chooses the language at start: the saved one, else the device's, else the first shipped.
class LocalizationService final : public ILocalizationService, public engine::IInitializable {
public:
    LocalizationService(ILanguageRepository& repository, IAppStateHandler& appStateHandler);

    void Initialize() override;
    void ChangeLanguage(std::string_view languageId) override;

private:
    ILanguageRepository& _repository;
    IAppStateHandler& _appStateHandler;

    BOOST_DESCRIBE_CLASS(LocalizationService, (ILocalizationService, engine::IInitializable), (), (), ())
};

}  // namespace core
