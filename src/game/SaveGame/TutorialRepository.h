/*
 * Keeps a completed flag and a step for each tutorial in two dictionaries of the save record, both
 * keyed by `TutorialTypeName`. The setters apply force commands, which ask for a write at once,
 * and the getters fall back to a default when a tutorial has no entry. The two values are
 * independent: completing a tutorial leaves its step unchanged.
 */
#pragma once

// The saved tutorial progress, with its commands.

#include "game/SaveGame/SaveCommands.h"
#include "game/Tutorial/TutorialTypes.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

class TutorialCompleteWriteCommand final : public ForceCommand {
public:
    TutorialCompleteWriteCommand(game::TutorialType type, bool complete)
        : TutorialType(type), TutorialComplete(complete) {}
    void Execute() override {
        // The key is the type's name, so changing what `TutorialTypeName` returns would leave old
        // entries unfound and the tutorial would read as not completed.
        Save().TutorialSave.TutorialCompleted.Set(std::string(TutorialTypeName(TutorialType)),
                                                  TutorialComplete);
    }
    game::TutorialType TutorialType;
    bool TutorialComplete;
};

class TutorialStepWriteCommand final : public ForceCommand {
public:
    TutorialStepWriteCommand(game::TutorialType type, int step) : TutorialType(type), TutorialStep(step) {}
    void Execute() override {
        Save().TutorialSave.TutorialStep.Set(std::string(TutorialTypeName(TutorialType)), TutorialStep);
    }
    game::TutorialType TutorialType;
    int TutorialStep;
};

class TutorialRepository final : public ITutorialRepository {
public:
    explicit TutorialRepository(ICommandApplier& save) : _save(save) {}
    void SetTutorialComplete(TutorialType type) override {
        _save.Apply(TutorialCompleteWriteCommand(type, true));
    }
    bool GetTutorialComplete(TutorialType type) const override {
        return _save.Save().TutorialSave.TutorialCompleted.GetValueOrDefault(
            std::string(TutorialTypeName(type)), false);
    }
    void SetTutorialStepComplete(TutorialType type, int step) override {
        // Stores the step as given, with no check against the saved one: 2 after 5 leaves 2.
        _save.Apply(TutorialStepWriteCommand(type, step));
    }
    int GetTutorialStepComplete(TutorialType type) const override {
        // -1 tells a tutorial with no saved step from one saved at step 0.
        return _save.Save().TutorialSave.TutorialStep.GetValueOrDefault(std::string(TutorialTypeName(type)),
                                                                        -1);
    }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(TutorialRepository, (ITutorialRepository), (), (), ())
};

}  // namespace game
