/*
 * Keeps the chosen language in the live save record: a read returns it directly, and a change goes
 * through a batch command followed by a write request.
 */
#pragma once

// The saved language choice, with its command.

#include "core/Localization/LocalizationService.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

class SelectLanguageCommand final : public BatchCommand {
public:
    explicit SelectLanguageCommand(std::string languageId) : LanguageId(std::move(languageId)) {}
    void Execute() override { Save().GameSettingsSave.LanguageIdentifier = LanguageId; }
    std::string LanguageId;
};

class LanguageRepository final : public core::ILanguageRepository {
public:
    explicit LanguageRepository(ICommandApplier& save) : _save(save) {}
    std::optional<std::string> GetLanguage() const override {
        // Empty until a language is saved, so callers need a fallback.
        return _save.Save().GameSettingsSave.LanguageIdentifier;
    }
    void SaveLanguage(std::string_view languageId) override {
        _save.Apply(SelectLanguageCommand(std::string(languageId)));
        // A batch command alone would wait for a later write point, such as a scene change.
        _save.SaveBatch();
    }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(LanguageRepository, (core::ILanguageRepository), (), (), ())
};

}  // namespace game
