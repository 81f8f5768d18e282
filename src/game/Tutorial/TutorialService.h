#pragma once

// The tutorial service: which tutorial runs and the elements it points at.

#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Object.h"
#include "game/Tutorial/TutorialTypes.h"

#include <boost/describe/class.hpp>

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace game {

class TutorialObjectBase;
class TutorialCanvasView;

/// Makes the overlay of a tutorial in the current scene.
using TutorialCanvasViewFactory = engine::IFactory<TutorialCanvasView*(TutorialType)>;

/// Runs the guided tutorials: after every finished scene change it shows the feature-unlock popup
/// that is due, or else the start tutorial's overlay, which resumes after the last saved page. Screen
/// elements that pages point at register here under their ids.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;
    virtual bool GetTutorialComplete(TutorialType type) const = 0;
    virtual int GetTutorialStepComplete(TutorialType type) const = 0;
    virtual void SetTutorialStepComplete(TutorialType type, int stepId) = 0;
    virtual void SetTutorialComplete(TutorialType type) = 0;
    /// Clears the running flag, then shows whatever is due next.
    virtual void FinishTutorialAndTryShowNext() = 0;
    /// A second object under the same id replaces the first, with an error line.
    virtual void RegisterTutorialObject(const std::string& objectId, TutorialObjectBase& object) = 0;
    /// Removes the id, whichever object holds it.
    virtual void UnregisterTutorialObject(const std::string& objectId) = 0;
    virtual TutorialObjectBase* FindTutorialObject(std::string_view objectId) const = 0;

    /// The registered object as `T`; null when the id is not registered. An object of another
    /// kind is a mistake in the data and throws `std::bad_cast`.
    template <typename T>
    T* GetTutorialObject(std::string_view objectId) const {
        TutorialObjectBase* object = FindTutorialObject(objectId);
        if (!object) return nullptr;
        auto* typed = dynamic_cast<T*>(object);
        if (!typed) throw std::bad_cast();
        return typed;
    }
};

class TutorialService final : public ITutorialService,
                              public engine::IInitializable,
                              public engine::IDisposable {
public:
    TutorialService(TutorialCanvasViewFactory& factory, ITutorialRepository& repository,
                    IFeatureUnlockTutorialService& featureUnlock, ITutorialTrackerService& tracker);

    void Initialize() override;
    /// Also tells every element that registered here that the service has gone, since a scene's
    /// services end before its objects do.
    void Dispose() override;

    bool GetTutorialComplete(TutorialType type) const override {
        return _repository.GetTutorialComplete(type);
    }
    int GetTutorialStepComplete(TutorialType type) const override {
        return _repository.GetTutorialStepComplete(type);
    }
    void SetTutorialStepComplete(TutorialType type, int stepId) override {
        _repository.SetTutorialStepComplete(type, stepId);
    }
    void SetTutorialComplete(TutorialType type) override { _repository.SetTutorialComplete(type); }
    void FinishTutorialAndTryShowNext() override;
    void RegisterTutorialObject(const std::string& objectId, TutorialObjectBase& object) override;
    void UnregisterTutorialObject(const std::string& objectId) override {
        _tutorialObjectsStorage.erase(objectId);
    }
    TutorialObjectBase* FindTutorialObject(std::string_view objectId) const override;

    /// Shows the feature-unlock popup that is due, else the start tutorial when it is not complete.
    void TryShowTutorial();

private:
    TutorialCanvasViewFactory& _factory;
    ITutorialRepository& _repository;
    IFeatureUnlockTutorialService& _featureUnlock;
    ITutorialTrackerService& _tracker;
    std::map<std::string, engine::Handle<TutorialObjectBase>, std::less<>> _tutorialObjectsStorage;
    std::vector<engine::Handle<TutorialObjectBase>> _registeredObjects;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(TutorialService, (ITutorialService, engine::IInitializable, engine::IDisposable), (),
                         (), ())
};

}  // namespace game
