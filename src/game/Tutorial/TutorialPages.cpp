/*
 * Types dialog text over time and takes tutorial pages from hidden to completed. Activate calls
 * WaitToShow, which goes on to OnTutorialShown in the right scene; that reveals the container and
 * calls WaitToComplete, where each kind of page sets up what ends it. OnCompleted saves the step
 * and publishes the event that makes the overlay hide the page and move on. Several of these steps
 * can run within one call, so listeners are attached before whatever may fire them.
 */
#include "game/Tutorial/TutorialPages.h"

#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Tutorial/TutorialObjects.h"
#include "game/Tutorial/TutorialService.h"

RAILHEAD_COMPONENT(game::DialogBoxWidget);
RAILHEAD_COMPONENT(game::DialogTutorialWidget);
RAILHEAD_COMPONENT(game::DialogTutorialStep);
RAILHEAD_COMPONENT(game::ShowButtonWithArrowDialog);

namespace game {

namespace {
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (auto* target = object.Get()) target->SetActive(active);
}

// Byte offsets after each UTF-8 character, so typing never splits a letter.
std::vector<std::size_t> LetterEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size();) {
        // Bytes of the form 10xxxxxx continue a character, so they are skipped over. For "né!",
        // bytes 6E C3 A9 21, the ends are 1, 3 and 4.
        std::size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0u) == 0x80u) ++next;
        ends.push_back(next);
        i = next;
    }
    return ends;
}
}  // namespace

// The dialog box ------------------------------------------------------------------------------

void DialogBoxWidget::StartTyping() {
    if (!_dialogText) return;
    // The field is both source and display: typing overwrites it with a prefix, so it must hold
    // the whole text when StartTyping is called.
    _fullText = _dialogText->text;
    _letterEnds = LetterEnds(_fullText);
    _elapsed = 0.0;
    _typing = true;
    SetActive(_endPrompt, false);
    ShowLetters(_letterEnds.empty() ? 0 : 1);
    // An empty text completes inside this call, so listeners have to subscribe before StartTyping.
    if (_letterEnds.empty()) Complete();
}

void DialogBoxWidget::Update() {
    if (!_typing) return;
    // Unscaled time keeps the text typing when the game's time scale is changed.
    _elapsed += Owner().World().Clock().UnscaledDeltaTime();
    // The lower bound keeps a zero or negative duration from breaking the division; the text then
    // completes on the next update that has any time in it.
    const double letterSeconds = std::max(static_cast<double>(_letterDuration), 1e-6);
    // With 0.05 s a letter and four letters, 0.12 s gives 2 and shows three letters. The fourth
    // appears at about 0.15 s, and completion follows one letter's time later.
    const auto letters = static_cast<std::size_t>(_elapsed / letterSeconds);
    if (letters >= _letterEnds.size()) {
        ShowLetters(_letterEnds.size());
        Complete();
        return;
    }
    ShowLetters(letters + 1);
}

void DialogBoxWidget::ShowLetters(std::size_t count) {
    if (!_dialogText) return;
    // The count must not exceed the number of letters, as it indexes the table of ends.
    _dialogText->text = count == 0 ? std::string() : _fullText.substr(0, _letterEnds[count - 1]);
}

void DialogBoxWidget::SkipDialog() {
    // Complete runs only while typing, so skipping a finished text does not publish again.
    // OnDestroy comes here too, so a box destroyed while typing still reports completion.
    if (_typing) Complete();
    if (_dialogText && !_fullText.empty()) _dialogText->text = _fullText;
    SetActive(_endPrompt, true);
}

void DialogBoxWidget::Complete() {
    // Cleared before publishing, so a listener that calls SkipDialog does not complete the text a
    // second time.
    _typing = false;
    SetActive(_endPrompt, true);
    _onDialogCompleted.Publish();
}

void DialogTutorialWidget::Init() {
    // Drops what an earlier Init left, so that one click or completion is not handled twice.
    _skipClick.Dispose();
    _completion.Dispose();
    if (_skipDialog) {
        _skipDialog->Owner().SetActive(true);
        _skipClick = _skipDialog->OnClick().Subscribe([this] {
            if (_dialogBoxWidget) _dialogBoxWidget->SkipDialog();
        });
    }
    if (!_dialogBoxWidget) return;
    _completion = _dialogBoxWidget->OnDialogCompleted().Subscribe([this] {
        _skipClick.Dispose();
        _completion.Dispose();
        if (_skipDialog) _skipDialog->Owner().SetActive(false);
    });
    // Last, because an empty text completes at once and the handler above must be there to hide
    // the skip button.
    _dialogBoxWidget->StartTyping();
}

engine::Subject<>& DialogTutorialWidget::OnDialogCompleted() { return _dialogBoxWidget->OnDialogCompleted(); }

// Pages ---------------------------------------------------------------------------------------

void TutorialPage::Construct(ITutorialService& tutorialService, ITutorialEvents& tutorialEvents) {
    _tutorialService = &tutorialService;
    _tutorialEvents = &tutorialEvents;
}

void TutorialPage::Init(game::TutorialType type, int stepId) {
    _tutorialType = type;
    _stepId = stepId;
    // Only the container is hidden, so a page activated in the wrong scene shows nothing until
    // OnTutorialShown.
    SetActive(_container, false);
}

void TutorialPage::Activate() {
    Owner().SetActive(true);
    WaitToShow();
}

void TutorialPage::Hide() {
    // Whatever is added to an ended lifetime ends at once, so a page does not get these
    // subscriptions back by being activated again.
    _subscriptions.End();
    Owner().SetActive(false);
}

void TutorialPage::OnTutorialShown() {
    SetActive(_container, true);
    WaitToComplete();
}

void TutorialPage::OnCompleted() {
    if (_completed) return;
    _completed = true;
    // Saved before the event goes out, since the overlay reacts to it by activating the next page
    // or finishing the tutorial.
    if (_shouldSaveStep && _tutorialService)
        _tutorialService->SetTutorialStepComplete(_tutorialType, _stepId);
    if (_tutorialEvents) _tutorialEvents->OnTutorialPageCompleted().Publish({_tutorialType, _stepId});
}

std::string TutorialPage::ActiveSceneName() {
    auto* scene = core::GameSceneHelper::GetActiveScene();
    return scene ? scene->Name() : std::string();
}

void DialogTutorialStepBase::WaitToShow() {
    // In another scene the page stays hidden; the overlay made after the next scene change tries again.
    if (ActiveSceneName() == _scene) OnTutorialShown();
}

void DialogTutorialStepBase::WaitToComplete() {
    if (_next) _next->Owner().SetActive(false);
    if (!_dialogTutorialWidget) {
        engine::log::Error("Tutorial page {} has no dialog", Owner().Name());
        OnCompleted();
        return;
    }
    Subscriptions().Add(_dialogTutorialWidget->OnDialogCompleted().Subscribe([this] {
        // Without a next button the page completes together with its text.
        if (!_next) {
            OnCompleted();
            return;
        }
        _next->Owner().SetActive(true);
        // Clears every listener added to this button elsewhere, leaving the page's completion as
        // its one action.
        _next->OnClick().RemoveAllListeners();
        _next->OnClick().AddListener([this] { OnCompleted(); });
    }));
    _dialogTutorialWidget->Init();
}

void ShowButtonWithArrowDialog::WaitToShow() {
    if (ActiveSceneName() == MenuScene) OnTutorialShown();
}

void ShowButtonWithArrowDialog::WaitToComplete() {
    if (_arrow) _arrow->Owner().SetActive(false);
    // The menu's elements register when they start; by the end of this frame they all have.
    _waitingForFrameEnd = true;
}

void ShowButtonWithArrowDialog::LateUpdate() {
    if (!_waitingForFrameEnd) return;
    // Cleared first so that the setup runs once, even if the page completes within PointAtTarget.
    _waitingForFrameEnd = false;
    if (_dialogTutorialWidget) _dialogTutorialWidget->Init();
    PointAtTarget();
}

void ShowButtonWithArrowDialog::PointAtTarget() {
    TutorialUIButton* target =
        TutorialService() ? TutorialService()->GetTutorialObject<TutorialUIButton>(_buttonName) : nullptr;
    engine::ui::Button* button = target ? target->Button() : nullptr;
    engine::ui::RectTransform* targetRect = target ? target->Rect() : nullptr;
    if (!button || !targetRect) {
        engine::log::Error("Tutorial page {} points at {}, which is not on the screen", Owner().Name(),
                           _buttonName);
        OnCompleted();
        return;
    }
    // Subscribed before the layout below, whose early returns leave a page without a hole or arrow
    // still able to complete. The click counts even while the dialog is typing.
    _targetClick = target->OnClicked().Subscribe([this] { OnCompleted(); });

    if (!_hole) return;
    auto* holeParent = engine::ui::RectTransform::Of(*_hole->Owner().Parent());
    if (!holeParent) return;
    // The target and the hole may have different parents, so the centre goes through window
    // coordinates into the space of the hole's parent.
    const glm::vec2 window = targetRect->LocalToWindowPoint(targetRect->LocalRect().Center());
    const glm::vec2 local = holeParent->WindowToLocal(window).value_or(glm::vec2(0.0f));
    const engine::ui::Rect parentRect = holeParent->LocalRect();
    // The hole's anchor as a point in its parent: for a parent from (-200, -100) to (200, 100) and
    // an anchor of (0.5, 0.5) it is (0, 0).
    const glm::vec2 anchor = parentRect.min + (parentRect.max - parentRect.min) * _hole->anchorMin;
    // Sizes in the hole's own units: the target's size as the hole's parent sees it.
    const glm::vec2 corner =
        holeParent->WindowToLocal(targetRect->LocalToWindowPoint(targetRect->LocalRect().max))
            .value_or(local);
    // Centre to corner is half the size: centre (100, 40) and corner (160, 60) give (120, 40). If
    // the corner cannot be converted, it falls back to the centre and the size is zero.
    const glm::vec2 size = glm::abs(corner - local) * 2.0f;
    _hole->anchorMax = _hole->anchorMin;
    // Position is measured from the anchor to the pivot, so an off-centre pivot shifts it. In the
    // example above a pivot of (0, 0) gives (40, 20), the target's lower left corner.
    _hole->anchoredPosition = local - anchor + (_hole->pivot - glm::vec2(0.5f)) * size;
    _hole->sizeDelta = size;

    if (!_arrow) return;
    const float height = size.y;
    // With centre y 40, height 40 and an offset of 10, the arrow sits at y 70 from the top, or at
    // 20, the lower edge, from below, where the offset is not used.
    const glm::vec2 arrowAt = _arrowFromTop ? glm::vec2(local.x, local.y + height * 0.5f + arrowPosOffsetY)
                                            : glm::vec2(local.x, local.y - height * 0.5f);
    _arrow->anchorMin = _hole->anchorMin;
    _arrow->anchorMax = _hole->anchorMin;
    _arrow->anchoredPosition = arrowAt - anchor;
    _arrow->Owner().SetActive(true);
}

void ShowButtonWithArrowDialog::OnCompleted() {
    // Cancels a setup still waiting for LateUpdate, so a completed page does not start its dialog
    // or point at anything.
    _waitingForFrameEnd = false;
    _targetClick.Dispose();  // later clicks on the menu button leave the tutorial alone
    TutorialPage::OnCompleted();
}

}  // namespace game
