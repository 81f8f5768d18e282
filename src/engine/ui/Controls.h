#pragma once

// The interface's controls: buttons, toggles, sliders and scroll views.

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <string>
#include <vector>

namespace engine::ui {

class Text;

/// The shared half of the controls: whether it works (`interactable`, and the canvas groups
/// above), and how it reacts while pressed: its target graphic takes `pressedColor` and its
/// object shrinks to `pressedScale`; switched off, the graphic takes `disabledColor`.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // none: the graphic on the same object
    Color pressedColor{0.82f, 0.82f, 0.82f, 1.0f};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.6f};
    float pressedScale = 0.95f;

    /// Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool Pressed() const { return _pressed; }

    void OnPointerDown(const PointerData&) override;
    void OnPointerUp(const PointerData&) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    Graphic* Target() const;

private:
    void Restore();

    bool _pressed = false;
    bool _scaled = false;
    glm::vec3 _restScale{1.0f};

    BOOST_DESCRIBE_CLASS(Selectable, (),
                         (interactable, targetGraphic, pressedColor, disabledColor, pressedScale), (), ())
};

/// Runs its click listeners when tapped. A listener may destroy the button (a popup closing
/// itself): the remaining listeners are then skipped and nothing touches it again.
class Button : public Selectable {
public:
    Event<>& OnClick() { return _onClick; }
    /// Runs the click as a tap would (when interactable).
    void Click();

    unsigned HandledEvents() const override { return HandlesPress | HandlesClick; }
    void OnPointerClick(const PointerData&) override { Click(); }

private:
    Event<> _onClick;

    BOOST_DESCRIBE_CLASS(Button, (Selectable), (), (), ())
};

class Toggle;

/// Keeps at most one of its toggles on: tabs. With `allowSwitchOff` false, the one that is on
/// stays on when tapped.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    /// The live toggles that name this group, in hierarchy order.
    std::vector<Toggle*> Toggles() const;
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;
    void TurnOffOthers(Toggle& keep);

    BOOST_DESCRIBE_CLASS(ToggleGroup, (), (allowSwitchOff), (), ())
};

/// On or off; a tap flips it. `checkmark` is shown exactly while it is on.
class Toggle final : public Selectable {
public:
    Handle<Graphic> checkmark;
    Handle<ToggleGroup> group;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    unsigned HandledEvents() const override { return HandlesPress | HandlesClick; }
    void OnPointerClick(const PointerData&) override;

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    void ShowCheckmark();

    bool _isOn = false;
    Event<bool> _onValueChanged;

    BOOST_DESCRIBE_CLASS(Toggle, (Selectable), (checkmark, group), (), (_isOn))
};

/// A value between `minValue` and `maxValue`, set by pressing or dragging along it (left to
/// right). `fill` stretches from the left to the value; `handle` sits at it.
class Slider final : public Selectable {
public:
    Slider() { pressedScale = 1.0f; }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Handle<RectTransform> fill;
    Handle<RectTransform> handle;

    float Value() const { return _value; }
    float NormalizedValue() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    Event<float>& OnValueChanged() { return _onValueChanged; }

    unsigned HandledEvents() const override { return HandlesPress | HandlesDrag; }
    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;

protected:
    void LateUpdate() override;

private:
    void Apply(float value, bool notify);
    void FollowPointer(const PointerData& pointer);

    float _value = 0.0f;
    Event<float> _onValueChanged;

    BOOST_DESCRIBE_CLASS(Slider, (Selectable), (minValue, maxValue, wholeNumbers, fill, handle), (), (_value))
};

enum class ScrollMovement { Elastic, Clamped, Unrestricted };
BOOST_DESCRIBE_ENUM(ScrollMovement, Elastic, Clamped, Unrestricted)

/// A `content` rectangle moved by drags inside a `viewport` (usually with a `Mask`). Released, it
/// coasts and slows by `decelerationRate` per second (`inertia`); pulled past an end it resists and
/// springs back within about `elasticity` seconds. Normalised positions run from 0 (bottom, left)
/// to 1 (top, right).
class ScrollView final : public Component, public PointerHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // none: its own rectangle
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40.0f;  // units per wheel step

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool Dragging() const { return _dragging; }
    /// Called with the normalised position whenever the content moved.
    Event<glm::vec2>& OnValueChanged() { return _onValueChanged; }

    unsigned HandledEvents() const override { return HandlesDrag | HandlesScroll; }
    void OnPotentialDrag(const PointerData&) override { StopMovement(); }
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;
    void OnScroll(const PointerData& pointer) override;

    /// Coasts and springs back; the interface calls it each frame right after layout, so the
    /// content's bounds are current.
    void Step(float dt);

private:
    RectTransform* View() const;
    Rect ContentBounds() const;                  // in the viewport's space
    glm::vec2 Overshoot(glm::vec2 shift) const;  // what to add to a shift of the content to stay in
    void MoveContent(glm::vec2 anchored);

    bool _dragging = false;
    glm::vec2 _dragStartLocal{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _velocity{0.0f};
    glm::vec2 _lastPosition{0.0f};
    bool _hasLast = false;
    Event<glm::vec2> _onValueChanged;

    BOOST_DESCRIBE_CLASS(ScrollView, (),
                         (content, viewport, horizontal, vertical, movement, elasticity, inertia,
                          decelerationRate, scrollSensitivity),
                         (), ())
};

/// One line of typed text. A tap selects it (a caret blinks at the end of what is typed); the
/// keys Backspace, Delete, Left, Right, Home and End, then the text typed, edit it each frame; Return, Escape
/// or a tap elsewhere end the edit. `placeholder` shows while it is empty.
class InputField final : public Selectable, public KeyboardReceiver {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;  // letters; 0 for none
    Color caretColor{0.15f, 0.15f, 0.2f, 1.0f};

    const std::string& Value() const { return _text; }
    void SetValue(std::string text);
    void SetValueWithoutNotify(std::string text);
    bool Focused() const { return _focused; }
    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

    InputField() { pressedScale = 1.0f; }

    unsigned HandledEvents() const override { return HandlesPress | HandlesClick; }
    void OnSelect() override;
    void OnDeselect() override;
    void OnKeyboard(std::string_view text, const std::vector<std::string>& keys) override;

    bool WantsKeyboard() const override { return _focused; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply(std::string text, bool notify);
    void Refresh();
    void EndEdit();

    std::string _text;
    std::size_t _caret = 0;  // in letters
    bool _focused = false;
    double _focusTime = 0.0;
    Handle<Image> _caretImage;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;

    BOOST_DESCRIBE_CLASS(InputField, (Selectable), (textComponent, placeholder, characterLimit, caretColor),
                         (), (_text))
};

}  // namespace engine::ui
