/*
 * Runs one tutorial from its first unsaved page to its end, and makes the overlay that does so.
 * The factory finds the template by the tutorial's name, instantiates it in the active scene and
 * injects its objects, which is how the overlay gets its service and events. Start then numbers
 * the pages, subscribes and activates one page; each completion event hides that page and
 * activates the next. Running out of pages and a forced finish both end in Finish, which acts
 * once.
 */
#include "game/Tutorial/TutorialCanvasView.h"

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "game/Tutorial/TutorialPages.h"

RAILHEAD_COMPONENT(game::TutorialCanvasView);
RAILHEAD_CONFIG(game::TutorialViewsConfig);

namespace game {

void TutorialCanvasView::Construct(ITutorialService& tutorialService, ITutorialEvents& tutorialEvents) {
    _tutorialService = &tutorialService;
    _tutorialEvents = &tutorialEvents;
}

void TutorialCanvasView::Start() {
    // Finish uses the service without checking it, so an overlay that was not injected stops here,
    // before it subscribes or shows a page.
    if (!_tutorialService || !_tutorialEvents) {
        engine::log::Error("The tutorial overlay {} was made without the tutorial installed", Owner().Name());
        return;
    }
    // The index given here is the step id that comes back in the completion event, so the order of
    // the list is the order of the tutorial.
    for (std::size_t i = 0; i < _tutorialPages.size(); ++i)
        if (auto* page = _tutorialPages[i].Get()) page->Init(_tutorialType, static_cast<int>(i));

    // Subscribed before any page is activated, because a page can complete inside Activate (a
    // dialog page without its dialog does) and that event would be missed.
    _subscriptions.Add(
        _tutorialEvents->OnTutorialPageCompleted().Subscribe([this](const TutorialEventData& data) {
            if (data.TutorialType == _tutorialType) OnPageCompleted(data);
        }));
    _subscriptions.Add(
        _tutorialEvents->ForceFinishTutorial().Subscribe([this](const TutorialEventData& data) {
            if (data.TutorialType == _tutorialType) OnForceFinished(data);
        }));

    // With three pages, a saved step of -1 resumes at page 0, 1 resumes at page 2, and 2 gives 3,
    // which is past the end and finishes.
    const int resume = _tutorialService->GetTutorialStepComplete(_tutorialType) + 1;
    if (resume < 0 || resume >= static_cast<int>(_tutorialPages.size())) {
        Finish();  // nothing left to show: as after the last page
        return;
    }
    // Set before Activate: if the page completes at once, OnPageCompleted has already moved
    // _current on, and a later assignment would put it back.
    _current = resume;
    if (auto* page = _tutorialPages[static_cast<std::size_t>(resume)].Get()) page->Activate();
}

void TutorialCanvasView::OnPageCompleted(const TutorialEventData& data) {
    engine::log::Info("OnPageCompleted: {} {}", data.StepId, TutorialTypeName(data.TutorialType));
    if (data.StepId >= 0 && data.StepId < static_cast<int>(_tutorialPages.size()))
        if (auto* page = _tutorialPages[static_cast<std::size_t>(data.StepId)].Get()) page->Hide();
    const int next = data.StepId + 1;
    if (next < static_cast<int>(_tutorialPages.size())) {
        _current = next;
        if (auto* page = _tutorialPages[static_cast<std::size_t>(next)].Get()) page->Activate();
        return;
    }
    Finish();
}

void TutorialCanvasView::OnForceFinished(const TutorialEventData& data) {
    engine::log::Info("OnForceTutorialFinished: {} {}", data.StepId, TutorialTypeName(data.TutorialType));
    Finish();
}

void TutorialCanvasView::Finish() {
    // Keeps the tutorial from being marked complete, and the next one from being asked for, twice.
    if (_finished) return;
    _finished = true;
    _current = -1;
    // Ended before the service is called, so tutorial events published during those calls no
    // longer reach this overlay.
    _subscriptions.End();
    _tutorialService->SetTutorialComplete(_tutorialType);
    _tutorialService->FinishTutorialAndTryShowNext();
    Owner().Destroy();
}

TutorialCanvasViewFactoryImpl::TutorialCanvasViewFactoryImpl(TutorialViewsConfig& views,
                                                             core::DynamicDiContainerResolver& resolver)
    : _views(views), _resolver(resolver) {}

TutorialCanvasView* TutorialCanvasViewFactoryImpl::Create(game::TutorialType type) {
    auto it = _views._views.find(TutorialTypeName(type));
    if (it == _views._views.end()) {
        engine::log::Error("No tutorial overlay is set for {}", TutorialTypeName(type));
        return nullptr;
    }
    engine::Scene* scene = core::GameSceneHelper::GetActiveScene();
    if (!scene) {
        engine::log::Error("No scene to show the tutorial {} in", TutorialTypeName(type));
        return nullptr;
    }
    // Asked for on each call and not kept, so the overlay is injected from the container the
    // resolver gives at that moment.
    engine::Container& container = _resolver.GetContainer();
    auto& made = engine::resources::Current().Instantiate(
        it->second, *scene, [&container](engine::GameObject& object) { container.InjectGameObject(object); });
    auto* view = made.GetComponent<TutorialCanvasView>();
    // The instance is already in the scene by now, so it is destroyed before null is returned.
    if (!view) {
        engine::log::Error("The template {} has no tutorial overlay on its root", it->second);
        made.Destroy();
    }
    return view;
}

}  // namespace game
