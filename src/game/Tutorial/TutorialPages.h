#pragma once

// The pages of a tutorial: dialogs and pointers at buttons.

#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Tutorial/TutorialTypes.h"

#include <boost/describe/class.hpp>

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class ITutorialService;

/// A dialog text that types itself letter by letter; skipping shows all of it at once. Either way
/// `OnDialogCompleted` fires once per text, and the hint to go on appears.
class DialogBoxWidget final : public engine::Component {
public:
    static constexpr float DefaultLetterSeconds = 0.05f;

    /// Types the text the field holds now.
    void StartTyping();
    void SkipDialog();
    bool IsTyping() const { return _typing; }
    engine::Subject<>& OnDialogCompleted() { return _onDialogCompleted; }

protected:
    void Update() override;
    void OnDestroy() override { SkipDialog(); }

private:
    void ShowLetters(std::size_t count);
    void Complete();

    engine::Handle<engine::ui::Text> _dialogText;
    float _letterDuration = DefaultLetterSeconds;
    engine::Handle<engine::GameObject> _endPrompt;
    engine::Subject<> _onDialogCompleted;
    std::string _fullText;
    std::vector<std::size_t> _letterEnds;  // byte offset after each letter
    bool _typing = false;
    double _elapsed = 0.0;

    BOOST_DESCRIBE_CLASS(DialogBoxWidget, (), (), (), (_dialogText, _letterDuration, _endPrompt))
};

/// The dialog box of a page with its skip button, which goes once the text is complete.
class DialogTutorialWidget final : public engine::Component {
public:
    void Init();
    engine::Subject<>& OnDialogCompleted();

private:
    engine::Handle<engine::ui::Button> _skipDialog;
    engine::Handle<DialogBoxWidget> _dialogBoxWidget;
    // Renewed by each `Init`: a lifetime, once ended, would end at once whatever is added later.
    engine::Disposable _skipClick;
    engine::Disposable _completion;

    BOOST_DESCRIBE_CLASS(DialogTutorialWidget, (), (), (), (_skipDialog, _dialogBoxWidget))
};

/// One page of a tutorial overlay. The overlay initialises it (hidden) and activates it in turn;
/// the page decides when it may show and when it is done. A completed page saves its step (unless
/// told not to) and reports itself, which moves the overlay on.
class TutorialPage : public engine::Component, public engine::Injectable<TutorialPage> {
public:
    void Construct(ITutorialService& tutorialService, ITutorialEvents& tutorialEvents);

    void Init(TutorialType type, int stepId);
    void Activate();
    /// Hides the page's object; the overlay calls it when the page is done.
    void Hide();

    game::TutorialType TutorialType() const { return _tutorialType; }
    int StepId() const { return _stepId; }
    bool IsCompleted() const { return _completed; }

protected:
    virtual void OnTutorialShown();
    virtual void WaitToShow() = 0;
    virtual void WaitToComplete() = 0;
    virtual void OnCompleted();

    ITutorialService* TutorialService() const { return _tutorialService; }
    engine::Lifetime& Subscriptions() { return _subscriptions; }
    /// The active scene's name; empty when there is none.
    static std::string ActiveSceneName();

    engine::Handle<engine::GameObject> _container;
    bool _shouldSaveStep = true;
    game::TutorialType _tutorialType = TutorialType::StartTutorial;
    int _stepId = 0;

private:
    ITutorialService* _tutorialService = nullptr;
    ITutorialEvents* _tutorialEvents = nullptr;
    engine::Lifetime _subscriptions;
    bool _completed = false;

    BOOST_DESCRIBE_CLASS(TutorialPage, (), (), (), (_container, _shouldSaveStep, _tutorialType, _stepId))
};

/// A page that speaks and waits for its own next button, shown only in its scene.
class DialogTutorialStepBase : public TutorialPage {
protected:
    void WaitToShow() override;
    void WaitToComplete() override;

private:
    engine::Handle<engine::ui::Button> _next;
    engine::Handle<DialogTutorialWidget> _dialogTutorialWidget;
    std::string _scene = "scene";

    BOOST_DESCRIBE_CLASS(DialogTutorialStepBase, (TutorialPage), (), (),
                         (_next, _dialogTutorialWidget, _scene))
};

class DialogTutorialStep final : public DialogTutorialStepBase {
    BOOST_DESCRIBE_CLASS(DialogTutorialStep, (DialogTutorialStepBase), (), (), ())
};

/// A page in the menu that points at a real button with an arrow and a hole in the dimmed overlay,
/// and completes on the first click of that button. A target that is not registered by the end of
/// the page's first frame is a mistake in the data: the page logs it and completes, so the player
/// is never locked in.
class ShowButtonWithArrowDialog final : public TutorialPage {
public:
    static constexpr std::string_view MenuScene = "Menu";

protected:
    void WaitToShow() override;
    void WaitToComplete() override;
    void OnCompleted() override;
    void LateUpdate() override;

private:
    void PointAtTarget();

    std::string _buttonName;
    bool _arrowFromTop = true;
    float arrowPosOffsetY = 0.0f;
    engine::Handle<engine::ui::RectTransform> _hole;
    engine::Handle<engine::ui::RectTransform> _arrow;
    engine::Handle<DialogTutorialWidget> _dialogTutorialWidget;
    engine::Disposable _targetClick;
    bool _waitingForFrameEnd = false;

    BOOST_DESCRIBE_CLASS(ShowButtonWithArrowDialog, (TutorialPage), (), (),
                         (_buttonName, _arrowFromTop, arrowPosOffsetY, _hole, _arrow, _dialogTutorialWidget))
};

}  // namespace game
