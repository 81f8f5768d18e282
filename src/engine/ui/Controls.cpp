/*
 * Turns pointer and keyboard input into the state of buttons, toggles, sliders, scroll views and
 * input fields, and shows that state through graphics, rectangles and text. Toggles, sliders and
 * input fields route value changes through their own Apply, which ignores an unchanged value and
 * stores a new one before telling listeners. Listeners are invoked with a check on a handle to the
 * control, because one of them may destroy it. Selectable supplies the tint and press scale that
 * sliders and input fields extend in LateUpdate, while a scroll view does its motion and reporting
 * in Step.
 */
#include "engine/ui/Controls.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Selectable

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(Owner()); }

// The assigned graphic wins, then one on the same object. The result may be null, which callers
// check.
Graphic* Selectable::Target() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return Owner().GetComponent<Graphic>();
}

void Selectable::Awake() {}

void Selectable::OnPointerDown(const PointerData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    // Run at once so the press shows without waiting for the next regular update.
    LateUpdate();
}

// The press is cleared even if the control was locked meanwhile, so it cannot stay stuck.
void Selectable::OnPointerUp(const PointerData&) {
    _pressed = false;
    LateUpdate();
}

void Selectable::LateUpdate() {
    const bool usable = IsInteractable();
    // Disabled outranks pressed: a control locked while held shows the disabled colour and, below,
    // returns to its full scale.
    if (Graphic* target = Target())
        target->SetTint(!usable ? disabledColor : _pressed ? pressedColor : Color::White());
    const bool shrink = _pressed && usable && pressedScale != 1.0f;
    if (shrink && !_scaled) {
        // The resting scale is read only on the first shrunken update. Reading it each time would
        // compound the shrink: at 0.9 the scale would go 1, 0.9, 0.81 and so on.
        _restScale = Transform().LocalScale();
        Transform().SetLocalScale(_restScale * glm::vec3(pressedScale, pressedScale, 1.0f));
        _scaled = true;
    } else if (!shrink) {
        Restore();
    }
}

// Puts back the scale saved at the press, overwriting any scale set from elsewhere while it was
// held. Does nothing when not shrunk.
void Selectable::Restore() {
    if (!_scaled) return;
    Transform().SetLocalScale(_restScale);
    _scaled = false;
}

// Clears press, scale and tint together, so the control does not come back enabled with a held
// look.
void Selectable::OnDisable() {
    _pressed = false;
    Restore();
    if (Graphic* target = Target()) target->SetTint(Color::White());
}

// Button

void Button::Click() {
    if (!IsInteractable()) return;
    // A listener may destroy the button, for instance by closing its popup, so the check goes
    // through a handle and not through this.
    const Handle<Component> self(this);
    _onClick.InvokeWhile([self] { return self.Alive(); });
}

// Toggle groups and toggles

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> found;
    // Membership is looked up on each call from the toggles' own group references, so there is no
    // list to keep in step, at the price of a search through the world.
    for (Toggle* toggle : World().FindAll<Toggle>(true))
        if (toggle->group.Get() == this) found.push_back(toggle);
    return found;
}

Toggle* ToggleGroup::ActiveToggle() const {
    // A toggle that is on but inactive or disabled does not count, so the result can be null
    // although one is on.
    for (Toggle* toggle : Toggles())
        if (toggle->IsOn() && toggle->ActiveAndEnabled()) return toggle;
    return nullptr;
}

void ToggleGroup::TurnOffOthers(Toggle& keep) {
    // Switching a toggle off never calls back into its group, so this cannot recurse. The others
    // notify their listeners even when the kept toggle was set without notification.
    for (Toggle* toggle : Toggles())
        if (toggle != &keep && toggle->IsOn()) toggle->Apply(false, true);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::OnEnable() { ShowCheckmark(); }

void Toggle::OnPointerClick(const PointerData&) {
    if (!IsInteractable()) return;
    if (_isOn && group && !group->allowSwitchOff) return;  // a tab stays selected
    SetIsOn(!_isOn);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == _isOn) {
        // Refreshed even without a change, so the graphic is right if it was assigned or altered
        // since.
        ShowCheckmark();
        return;
    }
    // Set before the others are turned off, so their listeners already see this toggle on. In a
    // group the "off" events come first, then this toggle's "on".
    _isOn = on;
    if (on && group) group->TurnOffOthers(*this);
    ShowCheckmark();
    if (notify) {
        const Handle<Component> self(this);
        _onValueChanged.InvokeWhile([self] { return self.Alive(); }, on);
    }
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = checkmark.Get()) mark->SetEnabled(_isOn);
}

// Slider

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed range works: from 10 down to 0, the value
    // 7.5 gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::Apply(float value, bool notify) {
    // The ends are sorted because std::clamp needs its low bound first, while minValue may be the
    // larger one.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers) value = std::round(value);
    if (value == _value) return;
    _value = value;
    // The bar and knob move before the listeners run, so a listener sees the slider already in its
    // new place.
    LateUpdate();
    if (notify) {
        const Handle<Component> self(this);
        _onValueChanged.InvokeWhile([self] { return self.Alive(); }, value);
    }
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    const float at = NormalizedValue();
    if (RectTransform* bar = fill.Get()) {
        // The fill stretches by its anchors, as fractions of its parent's width, so it follows the
        // parent's size without being recomputed.
        bar->anchorMin.x = 0.0f;
        bar->anchorMax.x = at;
    }
    if (RectTransform* knob = handle.Get()) knob->anchorMin.x = knob->anchorMax.x = at;
}

// Measures the pointer along the parent of the handle, else the parent of the fill, else the
// slider itself, since the anchors set in LateUpdate are relative to those parents. If the pointer
// cannot be mapped or the area has no width, the value stays.
void Slider::FollowPointer(const PointerData& pointer) {
    RectTransform* area = nullptr;
    if (RectTransform* knob = handle.Get(); knob && knob->Owner().Parent())
        area = RectTransform::Of(*knob->Owner().Parent());
    if (!area)
        if (RectTransform* bar = fill.Get(); bar && bar->Owner().Parent())
            area = RectTransform::Of(*bar->Owner().Parent());
    if (!area) area = RectTransform::Of(Owner());
    if (!area) return;
    const auto local = area->WindowToLocal(pointer.position);
    const Rect box = area->LocalRect();
    if (!local || box.Width() <= 0) return;
    // A pointer past either end holds the slider at that end. At 150 in a box 200 wide this is
    // 0.75, so a range of 0 to 10 gives 7.5, or 8 with whole numbers.
    const float at = std::clamp((local->x - box.min.x) / box.Width(), 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * at);
}

void Slider::OnPointerDown(const PointerData& pointer) {
    Selectable::OnPointerDown(pointer);
    if (IsInteractable()) FollowPointer(pointer);
}

void Slider::OnDrag(const PointerData& pointer) {
    if (IsInteractable()) FollowPointer(pointer);
}

// Scroll views

namespace {

// How far a drag past an end actually moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    // The result keeps the sign and stays below the view size: in a view of 400, a drag 100 past
    // the end shows as about 48.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // A zero smooth time would divide by zero in the next line.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; it then lands exactly
    // there and stops, so the spring does not swing about the end.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollView::View() const {
    if (RectTransform* view = viewport.Get()) return view;
    return RectTransform::Of(Owner());
}

Rect ScrollView::ContentBounds() const {
    RectTransform* view = View();
    RectTransform* list = content.Get();
    if (!view || !list) return {};
    // Takes the content's local space through the world into the view's, so bounds and view
    // rectangle can be compared directly.
    const glm::mat4 toView = view->Transform().WorldToLocal() * list->Transform().LocalToWorld();
    const Rect local = list->LocalRect();
    const glm::vec2 corners[4] = {
        local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    // Starts inside out, so the first corner sets both ends. All four corners are mapped because a
    // rotated content can have its extremes at any of them.
    Rect bounds{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (auto corner : corners) {
        const glm::vec2 mapped = glm::vec2(toView * glm::vec4(corner, 0.0f, 1.0f));
        bounds.min = glm::min(bounds.min, mapped);
        bounds.max = glm::max(bounds.max, mapped);
    }
    return bounds;
}

// Gives the correction to add so that content moved by `shift` lies within its limits, not the
// excess itself. With a view from 0 to 100 and content from 20 to 220 it is -20. Zero means the
// axis is in range or switched off.
glm::vec2 ScrollView::Overshoot(glm::vec2 shift) const {
    RectTransform* viewRect = View();
    if (!viewRect || !content) return {0, 0};
    Rect bounds = ContentBounds();
    bounds.min += shift;
    bounds.max += shift;
    const Rect view = viewRect->LocalRect();
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float contentMin = bounds.min[axis], contentMax = bounds.max[axis];
        const float viewMin = view.min[axis], viewMax = view.max[axis];
        if (contentMax - contentMin <= viewMax - viewMin) {
            // Shorter than the view: it rests at the top (or the left).
            offset[axis] = axis == 1 ? viewMax - contentMax : viewMin - contentMin;
        } else if (contentMin > viewMin) {
            // Content longer than the view can leave a gap at only one end, so one branch per axis
            // is enough.
            offset[axis] = viewMin - contentMin;
        } else if (contentMax < viewMax) {
            offset[axis] = viewMax - contentMax;
        }
    }
    return offset;
}

void ScrollView::MoveContent(glm::vec2 anchored) {
    RectTransform* list = content.Get();
    if (!list) return;
    // A switched-off axis keeps its present position, so callers may compute both axes freely.
    if (!horizontal) anchored.x = list->anchoredPosition.x;
    if (!vertical) anchored.y = list->anchoredPosition.y;
    const glm::vec2 delta = anchored - list->anchoredPosition;
    if (delta == glm::vec2(0.0f)) return;
    list->anchoredPosition = anchored;
    // Moved at once as the next layout would, so bounds read later this frame are current.
    list->Transform().SetLocalPosition(list->Transform().LocalPosition() + glm::vec3(delta, 0.0f));
}

// 0 shows the content's left or bottom end, 1 its right or top end. For a view from 0 to 100 and
// content from -50 to 250, 200 units are hidden and the position is 50 / 200 = 0.25.
glm::vec2 ScrollView::NormalizedPosition() const {
    RectTransform* viewRect = View();
    if (!viewRect || !content) return {0, 0};
    const Rect bounds = ContentBounds();
    const Rect view = viewRect->LocalRect();
    glm::vec2 position(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.Size()[axis] - view.Size()[axis];
        // Content that fits has nothing to divide by, so it reports only 0 or 1.
        if (hidden <= 0.001f)
            position[axis] = view.min[axis] > bounds.min[axis] + 0.001f ? 1.0f : 0.0f;
        else
            position[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* viewRect = View();
    RectTransform* list = content.Get();
    if (!viewRect || !list) return;
    const Rect bounds = ContentBounds();
    const Rect view = viewRect->LocalRect();
    glm::vec2 anchored = list->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.Size()[axis] - view.Size()[axis];
        // The inverse of NormalizedPosition: 0.25 with 200 hidden units puts the content's low
        // edge 50 below the view's. For content of 60 in a view of 100, hidden is -40, and
        // position 1 rests it against the top.
        const float wantedMin = view.min[axis] - position[axis] * hidden;
        anchored[axis] += wantedMin - bounds.min[axis];
    }
    MoveContent(anchored);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

// Remembers pointer and content positions as the base for the whole drag. If the pointer cannot be
// mapped into the view, no drag starts and OnDrag ignores what follows.
void ScrollView::OnBeginDrag(const PointerData& pointer) {
    RectTransform* view = View();
    if (!view || !content) return;
    const auto local = view->WindowToLocal(pointer.position);
    if (!local) return;
    _dragging = true;
    _dragStartLocal = *local;
    _contentStart = content->anchoredPosition;
}

void ScrollView::OnDrag(const PointerData& pointer) {
    RectTransform* view = View();
    if (!_dragging || !view || !content) return;
    const auto local = view->WindowToLocal(pointer.position);
    if (!local) return;
    // Worked out from the start of the drag, not from the last event, so resistance past an end
    // does not add up and the content returns when the pointer does.
    glm::vec2 target = _contentStart + (*local - _dragStartLocal);
    if (movement != ScrollMovement::Unrestricted) {
        const glm::vec2 offset = Overshoot(target - content->anchoredPosition);
        // The full correction first brings the target to the limit. Elastic movement then lets
        // part of it back: a correction of -100 in a view of 400 leaves the content about 48 past
        // the end.
        target += offset;
        if (movement == ScrollMovement::Elastic) {
            const glm::vec2 size = view->LocalRect().Size();
            for (int axis = 0; axis < 2; ++axis)
                if (offset[axis] != 0.0f) target[axis] -= RubberDelta(offset[axis], size[axis]);
        }
    }
    MoveContent(target);
}

void ScrollView::OnEndDrag(const PointerData&) { _dragging = false; }

void ScrollView::OnScroll(const PointerData& pointer) {
    if (_dragging || !content) return;
    glm::vec2 delta(0.0f);
    // The wheel drives the vertical axis when there is one and the horizontal axis only otherwise.
    // The target is held to the limits even with elastic movement.
    if (vertical)
        delta.y = -pointer.scroll * scrollSensitivity;
    else
        delta.x = pointer.scroll * scrollSensitivity;
    glm::vec2 target = content->anchoredPosition + delta;
    if (movement != ScrollMovement::Unrestricted) target += Overshoot(target - content->anchoredPosition);
    StopMovement();
    MoveContent(target);
}

// Moves released content by spring or inertia, measures the speed of a drag for the throw that
// follows, then reports a changed position. With a dt of zero only the report is made, so moves
// made from code are still heard.
void ScrollView::Step(float dt) {
    RectTransform* list = content.Get();
    if (!list || !View()) return;
    if (dt > 0.0f) {
        glm::vec2 position = list->anchoredPosition;
        const glm::vec2 offset =
            movement == ScrollMovement::Unrestricted ? glm::vec2(0.0f) : Overshoot({0, 0});
        if (!_dragging && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
            for (int axis = 0; axis < 2; ++axis) {
                if (movement == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                    float speed = _velocity[axis];
                    position[axis] =
                        SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                    // Speeds under one unit per second count as rest, so the motion ends instead
                    // of creeping on.
                    _velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: a rate
                    // of 0.25 leaves half the speed after half a second, however many frames that
                    // took.
                    _velocity[axis] *= std::pow(decelerationRate, dt);
                    if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0.0f;
                }
            }
            if (movement == ScrollMovement::Clamped) position += Overshoot(position - list->anchoredPosition);
            MoveContent(position);
        }
        if (_dragging && inertia && _hasLast) {
            const glm::vec2 measured = (list->anchoredPosition - _lastPosition) / dt;
            // Blends in a share of the newest speed, 0.2 for a frame of 0.02 s and all of it from
            // 0.1 s up, so one uneven frame does not decide the throw.
            _velocity = glm::mix(_velocity, measured, std::min(1.0f, dt * 10.0f));
        }
    }
    // The first step reports even without movement, giving listeners an initial position. The last
    // position may only be updated after the speed measurement above, which needs the old one.
    if (!_hasLast || list->anchoredPosition != _lastPosition) {
        _lastPosition = list->anchoredPosition;
        _hasLast = true;
        const Handle<Component> self(this);
        _onValueChanged.InvokeWhile([self] { return self.Alive(); }, NormalizedPosition());
    }
}

// Input fields

void InputField::Awake() {
    Selectable::Awake();
    Refresh();
}

void InputField::SetValue(std::string text) { Apply(std::move(text), true); }
void InputField::SetValueWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::Apply(std::string text, bool notify) {
    if (characterLimit > 0) {
        // The limit counts code points, not bytes, and cutting the decoded text cannot split a
        // UTF-8 sequence: an accented letter stored in two bytes counts once.
        std::u32string letters = DecodeUtf8(text);
        if (letters.size() > static_cast<std::size_t>(characterLimit)) {
            letters.resize(static_cast<std::size_t>(characterLimit));
            text = EncodeUtf8(letters);
        }
    }
    if (text == _text) return;
    _text = std::move(text);
    // The caret is an index in code points, so it is held to the decoded length and not to the
    // byte length.
    _caret = std::min(_caret, DecodeUtf8(_text).size());
    Refresh();
    if (notify) {
        const Handle<Component> self(this);
        _onValueChanged.InvokeWhile([self] { return self.Alive(); }, _text);
    }
}

void InputField::Refresh() {
    if (Text* label = textComponent.Get()) {
        label->richText = false;  // what the player types is shown as typed
        label->text = _text;
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(_text.empty() && !_focused);
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    _focused = true;
    _caret = DecodeUtf8(_text).size();
    _focusTime = World().Clock().UnscaledTime();
    Refresh();
}

void InputField::OnDeselect() {
    // If Return or Escape already ended the edit, focus is gone and the end is not reported twice.
    if (_focused) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the listeners run, so one that deselects the field does not end the edit
    // again.
    _focused = false;
    Refresh();
    const Handle<Component> self(this);
    _onEndEdit.InvokeWhile([self] { return self.Alive(); }, _text);
}

void InputField::OnKeyboard(std::string_view typed, const std::vector<std::string>& keys) {
    if (!_focused) return;
    // A field locked while being edited ends its edit and drops this input.
    if (!IsInteractable()) {
        EndEdit();
        return;
    }
    std::u32string letters = DecodeUtf8(_text);
    _caret = std::min(_caret, letters.size());
    bool finished = false;
    // Keys are applied before the typed characters. Backspace at caret 2 in "abc" removes "b" and
    // leaves the caret at 1; at an edge, a key that has nothing to act on matches no branch.
    for (const std::string& key : keys) {
        if (key == "Backspace" && _caret > 0) {
            letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(--_caret));
        } else if (key == "Delete" && _caret < letters.size()) {
            letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(_caret));
        } else if (key == "Left" && _caret > 0) {
            --_caret;
        } else if (key == "Right" && _caret < letters.size()) {
            ++_caret;
        } else if (key == "Home") {
            _caret = 0;
        } else if (key == "End") {
            _caret = letters.size();
        } else if (key == "Return" || key == "Keypad Enter" || key == "Escape") {
            finished = true;
        }
    }
    for (char32_t c : DecodeUtf8(typed)) {
        // Control characters such as tab and line feed are left out, so typing cannot add them.
        if (c < 0x20 || c == 0x7F) continue;
        if (characterLimit > 0 && letters.size() >= static_cast<std::size_t>(characterLimit)) break;
        letters.insert(letters.begin() + static_cast<std::ptrdiff_t>(_caret), c);
        ++_caret;
    }
    if (!typed.empty() || !keys.empty()) _focusTime = World().Clock().UnscaledTime();
    const std::size_t caret = _caret;
    Apply(EncodeUtf8(letters), true);
    _caret = caret;
    // Focus is checked again because a listener called by Apply may already have ended the edit.
    if (finished && _focused) EndEdit();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Text* label = textComponent.Get();
    if (!label) return;
    // The caret image is made on the first update with focus, so fields that are never edited
    // carry no extra element.
    if (!_caretImage && _focused) {
        RectTransform& caret = CreateElement(label->Owner(), "Caret");
        Image& image = caret.Owner().AddComponent<Image>();
        // Keeps the caret from catching taps meant for the field beneath it.
        image.raycastTarget = false;
        _caretImage = &image;
    }
    Image* caret = _caretImage.Get();
    if (!caret) return;
    // Blinks twice a second, and shows steadily for a moment after each key.
    const double shown = World().Clock().UnscaledTime() - _focusTime;
    // Visible in the first half of each second since the last key or focus: on at 0.3 s, off at
    // 0.7 s, on again at 1.2 s.
    caret->SetEnabled(_focused && std::fmod(shown, 1.0) < 0.5);
    caret->color = caretColor;
    const auto [foot, height] = label->Block().Caret(_caret);
    RectTransform& rect = caret->Rect();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = foot;
    // The width is 8% of the font size but at least 2 units: size 40 gives 3.2, size 20 would give
    // 1.6 and gets 2.
    rect.sizeDelta = {std::max(2.0f, label->fontSize * 0.08f), height};
}

}  // namespace engine::ui
