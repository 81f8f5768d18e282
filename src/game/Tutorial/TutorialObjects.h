#pragma once

// The screen elements that tutorial pages point at.

#include "engine/di/Injection.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <string>

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Slider;
}  // namespace engine::ui

namespace game {

class ITutorialService;

/// Marks an element of a screen that tutorial pages point at, under an id set in the scene. It is
/// registered while it lives. Where the tutorial is not installed the mark does nothing, so the
/// game's own screens can carry it.
class TutorialObjectBase : public engine::Component, public engine::Injectable<TutorialObjectBase> {
public:
    void Construct(ITutorialService* tutorialService) { _tutorialService = tutorialService; }
    const std::string& ObjectId() const { return _objectId; }
    /// The service ended before this element: it will not be told of the element's end.
    void ForgetService() {
        _tutorialService = nullptr;
        _registered = false;
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string _objectId;
    ITutorialService* _tutorialService = nullptr;
    bool _registered = false;

    BOOST_DESCRIBE_CLASS(TutorialObjectBase, (), (), (), (_objectId))
};

/// A plain element: its rectangle (the one on its object when the scene sets none).
class TutorialUIObject : public TutorialObjectBase {
public:
    engine::ui::RectTransform* Rect() const;

private:
    engine::Handle<engine::ui::RectTransform> _rectTransform;

    BOOST_DESCRIBE_CLASS(TutorialUIObject, (TutorialObjectBase), (), (), (_rectTransform))
};

/// A button a page waits for. Its clicks are passed on before the screen's own listeners run,
/// so a page hears of a click that closes the screen (Play does).
class TutorialUIButton final : public TutorialUIObject {
public:
    engine::ui::Button* Button() const;
    engine::Subject<>& OnClicked() { return _onClicked; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Button> _button;
    engine::Subject<> _onClicked;

    BOOST_DESCRIBE_CLASS(TutorialUIButton, (TutorialUIObject), (), (), (_button))
};

/// An image an icon flies to.
class TutorialUIImage final : public TutorialUIObject {
public:
    engine::ui::Image* Image() const;

private:
    engine::Handle<engine::ui::Image> _image;

    BOOST_DESCRIBE_CLASS(TutorialUIImage, (TutorialUIObject), (), (), (_image))
};

class TutorialUISlider final : public TutorialObjectBase {
public:
    engine::ui::Slider* Slider() const;

private:
    engine::Handle<engine::ui::Slider> _slider;

    BOOST_DESCRIBE_CLASS(TutorialUISlider, (TutorialObjectBase), (), (), (_slider))
};

}  // namespace game
