/*
 * Decides which tutorial goes on screen and keeps the lookup of elements by id. Each finished
 * scene change leads to TryShowTutorial, which raises the tracker's running flag and hands over to
 * the unlock service or the overlay factory. The flag stays up until FinishTutorialAndTryShowNext
 * lowers it and looks again.
 */
#include "game/Tutorial/TutorialService.h"

#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Tutorial/TutorialObjects.h"

namespace game {

std::string_view TutorialTypeName(TutorialType type) {
    switch (type) {
        case TutorialType::StartTutorial:
            return "StartTutorial";
    }
    return "Unknown";
}

TutorialService::TutorialService(TutorialCanvasViewFactory& factory, ITutorialRepository& repository,
                                 IFeatureUnlockTutorialService& featureUnlock,
                                 ITutorialTrackerService& tracker)
    : _factory(factory), _repository(repository), _featureUnlock(featureUnlock), _tracker(tracker) {}

void TutorialService::Initialize() {
    // Both must be done: a complete start tutorial still subscribes while unlocks remain.
    if (_repository.GetTutorialComplete(TutorialType::StartTutorial) && _featureUnlock.IsAllComplete())
        return;
    // Kept after the tutorial ends: the later tries find nothing to show.
    _subscriptions.Add(
        core::GameSceneHelper::OnSceneChangedAsyncFinish().Subscribe([this] { TryShowTutorial(); }));
}

void TutorialService::TryShowTutorial() {
    if (auto unlock = _featureUnlock.NeedToShowFeatureUnlock()) {
        _tracker.SetRunningAnyTutorial(true);
        _featureUnlock.Show(*unlock);
        return;
    }
    if (_repository.GetTutorialComplete(TutorialType::StartTutorial)) return;
    _tracker.SetRunningAnyTutorial(true);
    _factory.Create(TutorialType::StartTutorial);
}

void TutorialService::FinishTutorialAndTryShowNext() {
    // Lowered first, because TryShowTutorial raises it again when something is due; the other
    // order would leave it false under the next tutorial.
    _tracker.SetRunningAnyTutorial(false);
    TryShowTutorial();
}

void TutorialService::Dispose() {
    // Ended first, so no scene change starts a tutorial during the teardown.
    _subscriptions.End();
    for (auto& object : _registeredObjects)
        if (auto* live = object.Get()) live->ForgetService();
    _registeredObjects.clear();
    _tutorialObjectsStorage.clear();
}

void TutorialService::RegisterTutorialObject(const std::string& objectId, TutorialObjectBase& object) {
    // This list also keeps objects that were replaced or unregistered by id, so Dispose reaches
    // them too.
    _registeredObjects.emplace_back(object);
    // try_emplace leaves an existing entry untouched, so the earlier object can still be named in
    // the log before it is overwritten.
    auto [it, added] =
        _tutorialObjectsStorage.try_emplace(objectId, engine::Handle<TutorialObjectBase>(object));
    if (added) return;
    engine::log::Error("Tutorial object with id {} already registered!", objectId);
    engine::log::Error("Conflicting object 1: {}", object.Owner().Name());
    if (auto* previous = it->second.Get())
        engine::log::Error("Conflicting object 2: {}", previous->Owner().Name());
    else
        engine::log::Error("Conflicting object 2: (gone)");
    it->second = engine::Handle<TutorialObjectBase>(object);
}

// Null both for an unknown id and for an object that has since gone.
TutorialObjectBase* TutorialService::FindTutorialObject(std::string_view objectId) const {
    auto it = _tutorialObjectsStorage.find(objectId);
    return it == _tutorialObjectsStorage.end() ? nullptr : it->second.Get();
}

}  // namespace game
