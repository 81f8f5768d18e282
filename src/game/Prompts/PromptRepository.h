#pragma once

// The saved prompt states, with their commands.

#include "game/Prompts/PromptTypes.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

class PromptWriteCommand final : public BatchCommand {
public:
    PromptWriteCommand(std::string promptId, const PromptData& prompt)
        : PromptId(std::move(promptId)), Prompt(prompt) {}
    void Execute() override;
    std::string PromptId;
    PromptData Prompt;
};

class PromptDeleteCommand final : public BatchCommand {
public:
    explicit PromptDeleteCommand(std::string promptId) : PromptId(std::move(promptId)) {}
    void Execute() override;
    std::string PromptId;
};

/// Each prompt's state in the save, under its id. Changes reach the file with the next write.
class PromptRepository final : public IPromptRepository {
public:
    explicit PromptRepository(ICommandApplier& save) : _save(save) {}
    void Save(const std::string& promptId, const PromptData& prompt) override;
    PromptData Load(const std::string& promptId) const override;
    void Delete(const std::string& promptId) override;

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(PromptRepository, (IPromptRepository), (), (), ())
};

}  // namespace game
