#pragma once

// The tutorials' shared types: their names, the saved progress and the running flag.

#include "engine/rx/Subject.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <optional>
#include <string_view>

namespace game {

/// The guided tutorials. Saved by name.
enum class TutorialType { StartTutorial = 2 };
BOOST_DESCRIBE_ENUM(TutorialType, StartTutorial)

/// The name the save keys a tutorial by.
std::string_view TutorialTypeName(TutorialType type);

/// A page of a tutorial: its type and its index in the overlay.
struct TutorialEventData {
    game::TutorialType TutorialType = TutorialType::StartTutorial;
    int StepId = 0;
};

/// Which tutorials are complete and which page each has reached. Every change reaches the save
/// file at once, so a player never repeats a page after a crash.
class ITutorialRepository {
public:
    virtual ~ITutorialRepository() = default;
    virtual void SetTutorialComplete(TutorialType type) = 0;
    virtual bool GetTutorialComplete(TutorialType type) const = 0;
    virtual void SetTutorialStepComplete(TutorialType type, int step) = 0;
    /// The index of the last completed page; −1 before the first.
    virtual int GetTutorialStepComplete(TutorialType type) const = 0;
};

/// Whether a tutorial is running now, for features that must not interrupt it (the prompts).
class ITutorialTrackerService {
public:
    virtual ~ITutorialTrackerService() = default;
    virtual bool IsRunningAnyTutorial() const = 0;
    virtual void SetRunningAnyTutorial(bool running) = 0;
    virtual bool GetTutorialComplete(TutorialType type) const = 0;
    virtual int GetTutorialStepComplete(TutorialType type) const = 0;
};

class TutorialTrackerService final : public ITutorialTrackerService {
public:
    explicit TutorialTrackerService(ITutorialRepository& repository) : _repository(repository) {}
    bool IsRunningAnyTutorial() const override { return _isRunning; }
    void SetRunningAnyTutorial(bool running) override { _isRunning = running; }
    bool GetTutorialComplete(TutorialType type) const override {
        return _repository.GetTutorialComplete(type);
    }
    int GetTutorialStepComplete(TutorialType type) const override {
        return _repository.GetTutorialStepComplete(type);
    }

private:
    ITutorialRepository& _repository;
    bool _isRunning = false;

    BOOST_DESCRIBE_CLASS(TutorialTrackerService, (ITutorialTrackerService), (), (), ())
};

/// Pages report here; overlays listen, each to its own type.
class ITutorialEvents {
public:
    virtual ~ITutorialEvents() = default;
    virtual engine::Subject<TutorialEventData>& OnTutorialPageCompleted() = 0;
    virtual engine::Subject<TutorialEventData>& ForceFinishTutorial() = 0;
};

class TutorialEvents final : public ITutorialEvents {
public:
    engine::Subject<TutorialEventData>& OnTutorialPageCompleted() override { return _pageCompleted; }
    engine::Subject<TutorialEventData>& ForceFinishTutorial() override { return _forceFinish; }

private:
    engine::Subject<TutorialEventData> _pageCompleted;
    engine::Subject<TutorialEventData> _forceFinish;

    BOOST_DESCRIBE_CLASS(TutorialEvents, (ITutorialEvents), (), (), ())
};

/// The hook through which a feature-unlock popup goes before the start tutorial.
class IFeatureUnlockTutorialService {
public:
    virtual ~IFeatureUnlockTutorialService() = default;
    virtual bool IsAllComplete() const = 0;
    /// The type whose unlock popup is due now, if any.
    virtual std::optional<TutorialType> NeedToShowFeatureUnlock() const = 0;
    virtual void Show(TutorialType type) = 0;
};

/// No unlock popups at all.
class DummyFeatureUnlockTutorialService final : public IFeatureUnlockTutorialService {
public:
    bool IsAllComplete() const override { return true; }
    std::optional<TutorialType> NeedToShowFeatureUnlock() const override { return std::nullopt; }
    void Show(TutorialType) override {}

    BOOST_DESCRIBE_CLASS(DummyFeatureUnlockTutorialService, (IFeatureUnlockTutorialService), (), (), ())
};

}  // namespace game
