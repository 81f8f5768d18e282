#pragma once

#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <string>
#include <utility>

namespace game {

/// Which tutorials the player finished and the last page completed of each, by tutorial type name.
class ITutorialRepository {
public:
    virtual ~ITutorialRepository() = default;
    /// A tutorial once finished stays finished.
    virtual void SetTutorialComplete(const std::string& tutorialType) = 0;
    virtual bool GetTutorialComplete(const std::string& tutorialType) const = 0;
    virtual void SetTutorialStepComplete(const std::string& tutorialType, int step) = 0;
    /// −1 when no page was completed.
    virtual int GetTutorialStepComplete(const std::string& tutorialType) const = 0;
};

class TutorialCompleteWriteCommand final : public BatchCommand {
public:
    TutorialCompleteWriteCommand(std::string type, bool completed)
        : Type(std::move(type)), Completed(completed) {}
    void Execute() override { Save().TutorialSave.TutorialCompleted.Set(Type, Completed); }
    std::string Type;
    bool Completed;
};

class TutorialStepWriteCommand final : public BatchCommand {
public:
    TutorialStepWriteCommand(std::string type, int step) : Type(std::move(type)), Step(step) {}
    void Execute() override { Save().TutorialSave.TutorialStep.Set(Type, Step); }
    std::string Type;
    int Step;
};

class TutorialRepository final : public ITutorialRepository {
public:
    explicit TutorialRepository(ICommandApplier& save) : _save(save) {}
    void SetTutorialComplete(const std::string& tutorialType) override {
        _save.Apply(TutorialCompleteWriteCommand(tutorialType, true));
    }
    bool GetTutorialComplete(const std::string& tutorialType) const override {
        return _save.Save().TutorialSave.TutorialCompleted.GetValueOrDefault(tutorialType, false);
    }
    int GetTutorialStepComplete(const std::string& tutorialType) const override {
        return _save.Save().TutorialSave.TutorialStep.GetValueOrDefault(tutorialType, -1);
    }
    void SetTutorialStepComplete(const std::string& tutorialType, int step) override {
        _save.Apply(TutorialStepWriteCommand(tutorialType, step));
    }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(TutorialRepository, (ITutorialRepository), (), (), ())
};

}  // namespace game
