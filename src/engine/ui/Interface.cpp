/*
 * Routes pointer and keyboard input to interface components, lays out the canvases and gathers
 * their quads for drawing. The constructor hooks these jobs into the world's Input, Layout and
 * Draw phases. Canvases gives one back-to-front order, and CollectTargets and CollectDraws walk
 * each tree parent first under the same clipping, so reversing the hits puts the topmost drawn
 * graphic first. A press lives in _press from pointer down to release, while _selected outlives it
 * and receives the keyboard. Handlers can change the scene, so components are held by handle and
 * fetched again after calls that may have removed them.
 */
#include "engine/ui/Interface.h"

#include "engine/scene/FoundComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// One pointer press, from down to release. The handlers are chosen at the press and stay the same
// wherever the pointer moves. `pressEnded` records that OnPointerUp was already sent, so the
// release does not send it twice, and starting a drag clears `eligibleForClick`.
struct Interface::Press {
    glm::vec2 position{0.0f};
    glm::vec2 last{0.0f};
    Handle<Component> pressHandler;
    Handle<Component> clickHandler;
    Handle<Component> dragHandler;
    bool pressEnded = false;
    bool dragging = false;
    bool eligibleForClick = true;
};

namespace {

PointerHandler* AsHandler(Component* component) { return dynamic_cast<PointerHandler*>(component); }

// A nested canvas is reached by the walk from its root, so listing it as well would draw and hit
// it twice. A parent canvas counts here even when it is disabled.
bool IsRootCanvas(const Canvas& canvas) {
    for (const GameObject* at = canvas.Owner().Parent(); at; at = at->Parent())
        if (at->GetComponent<Canvas>()) return false;
    return true;
}

// One enabled group that lets taps through is enough to drop the object, and CollectTargets then
// skips its children too.
bool BlocksRaycasts(const GameObject& object) {
    for (auto* group : object.GetComponents<CanvasGroup>())
        if (group->Enabled() && !group->blocksRaycasts) return false;
    return true;
}

const Mask* MaskOf(const GameObject& object) {
    auto* mask = object.GetComponent<Mask>();
    return mask && mask->Enabled() ? mask : nullptr;
}

// Where a subtree may draw and take taps: the box of the masks above it, and the rounded shape of
// the innermost rounded one.
struct ClipArea {
    Rect box;
    std::optional<RoundedClip> rounded;

    bool Contains(glm::vec2 point) const {
        return box.Contains(point) && (!rounded || rounded->Contains(point));
    }
};

// Returns the clip for an object's children. Boxes intersect: 0 to 100 with 50 to 150 leaves 50 to
// 100. A rounded mask replaces the rounded shape from above and keeps its own full box, so its
// corners stay where the mask has them, while a square mask keeps the outer rounding.
std::optional<ClipArea> Narrow(const std::optional<ClipArea>& clip, const GameObject& object,
                               const RectTransform& rect) {
    const Mask* mask = MaskOf(object);
    if (!mask) return clip;
    const Rect box = rect.WindowRect();
    ClipArea narrowed{clip ? clip->box.Intersect(box) : box, clip ? clip->rounded : std::nullopt};
    if (mask->cornerRadius > 0.0f)
        narrowed.rounded = RoundedClip{box, mask->cornerRadius * rect.PixelsPerUnit()};
    return narrowed;
}

// Appends hits in drawing order, so later entries lie on top. Group alpha and a mask's showGraphic
// are not consulted: a faded-out group or a hidden mask graphic still takes taps. An object
// without a RectTransform cuts off its whole subtree.
void CollectTargets(const GameObject& object, glm::vec2 window, std::optional<ClipArea> clip,
                    std::vector<Graphic*>& found) {
    if (!object.ActiveSelf() || !BlocksRaycasts(object)) return;
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect) return;
    const bool inside = !clip || clip->Contains(window);
    if (inside)
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->Enabled() && graphic->raycastTarget)
                if (auto local = rect->WindowToLocal(window); local && graphic->Hit(*local))
                    found.push_back(graphic);
    // Narrowed after the object's own graphics were tested, because a mask clips its children and
    // not itself. CollectDraws keeps the same order.
    clip = Narrow(clip, object, *rect);
    for (GameObject* child : object.Children()) CollectTargets(*child, window, clip, found);
}

void CollectDraws(const GameObject& object, DrawList& list, float alpha, std::optional<ClipArea> clip) {
    if (!object.ActiveSelf()) return;
    // Opacity multiplies down the tree: a group at 0.5 above one at 0.4 leaves 0.2 for the inner
    // graphics.
    for (auto* group : object.GetComponents<CanvasGroup>())
        if (group->Enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    if (alpha <= 0.001f) return;
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect) return;
    const Mask* mask = MaskOf(object);
    // The clip is state of the list and may still be that of the previous sibling's subtree, so it
    // is set again for each object, also when there is none.
    if (clip)
        list.SetClip(clip->box, clip->rounded);
    else
        list.SetClip(std::nullopt);
    if (!mask || mask->showGraphic)
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->Enabled()) graphic->Populate(list, alpha);
    clip = Narrow(clip, object, *rect);
    for (GameObject* child : object.Children()) CollectDraws(*child, list, alpha, clip);
}

}  // namespace

// Climbs from the object to its ancestors, so a tap on a label reaches the button around it.
// `events` is a mask of which one shared bit suffices. A disabled handler is passed over, and the
// search goes on above it.
Component* FindHandler(GameObject& object, unsigned events) {
    for (GameObject* at = &object; at; at = at->Parent())
        for (Component* component : at->Components())
            if (auto* handler = AsHandler(component);
                handler && component->ActiveAndEnabled() && (handler->HandledEvents() & events) != 0)
                return component;
    return nullptr;
}

Interface::Interface(World& world, const Input& input) : _world(world), _input(input) {
    _world.On(
        Phase::Input, 100, [this] { Dispatch(); }, _lifetime);
    _world.On(
        Phase::Layout, 0, [this] { LayoutPhase(); }, _lifetime);
    _world.On(
        Phase::Draw, 100, [this] { Draw(); }, _lifetime);
}

// The registered callbacks capture this object, so their lifetime must end with it.
Interface::~Interface() { _lifetime.End(); }

// Input and layout work without a renderer; Draw does nothing until this has been called. Further
// calls keep the existing renderer.
void Interface::EnableDrawing() {
    if (!_renderer) _renderer = std::make_unique<InterfaceRenderer>();
}

glm::vec2 Interface::Screen() const { return glm::vec2(_input.ScreenSize()); }

std::vector<Canvas*> Interface::Canvases() const {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : FindAllKept<Canvas>(_world))
        if (canvas->Enabled() && IsRootCanvas(*canvas)) canvases.push_back(canvas);
    // World-space canvases come first, hence behind the rest, whatever their sortOrder: a world
    // canvas at 5 and others at 2 and 0 give world, 0, 2. The stable sort keeps equal canvases in
    // the order found, so they do not swap places through sorting.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->mode == CanvasMode::WorldSpace, bWorld = b->mode == CanvasMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        return a->sortOrder < b->sortOrder;
    });
    return canvases;
}

// The camera is asked once, so all world-space canvases of a pass use the same matrix. They get
// null when no camera is set, as other canvases do.
void Interface::Layout() {
    std::optional<glm::mat4> camera;
    if (_worldCamera) camera = _worldCamera();
    for (Canvas* canvas : Canvases()) {
        const bool world = canvas->mode == CanvasMode::WorldSpace;
        _world.Guard(canvas->DebugName(),
                     [&] { LayoutCanvas(*canvas, Screen(), world && camera ? &*camera : nullptr); });
    }
}

void Interface::LayoutPhase() {
    // Layout runs first so that scroll views step against the rectangles of this frame.
    Layout();
    const auto dt = static_cast<float>(_world.Clock().UnscaledDeltaTime());
    for (ScrollView* scroll : FindAllKept<ScrollView>(_world))
        if (scroll->Enabled()) _world.Guard(scroll->DebugName(), [&] { scroll->Step(dt); });
}

// Returns the hits topmost first, which callers rely on when they take the front one. The screen's
// edges count as inside. World-space canvases are skipped without a camera, as in BuildDrawList,
// so what is not drawn takes no taps.
std::vector<Graphic*> Interface::Raycast(glm::vec2 window) const {
    std::vector<Graphic*> found;
    const glm::vec2 screen = Screen();
    if (window.x < 0 || window.y < 0 || window.x > screen.x || window.y > screen.y) return found;
    for (Canvas* canvas : Canvases()) {
        if (canvas->mode == CanvasMode::WorldSpace && !_worldCamera) continue;
        CollectTargets(canvas->Owner(), window, std::nullopt, found);
    }
    std::reverse(found.begin(), found.end());
    return found;
}

bool Interface::IsOverInterface(glm::vec2 window) const { return !Raycast(window).empty(); }

std::optional<Interface::Control> Interface::ControlAt(glm::vec2 window) const {
    const auto hits = Raycast(window);
    if (hits.empty()) return std::nullopt;
    // Only the topmost hit is considered: a raycast target with no handler on it or its ancestors
    // hides a button beneath it.
    Component* control = FindHandler(hits.front()->Owner(), HandlesClick | HandlesPress);
    if (!control) return std::nullopt;
    Control found;
    found.object = &control->Owner();
    found.component = control;
    if (const RectTransform* rect = RectTransform::Of(control->Owner())) {
        found.rect = rect->WindowRect();
    }
    if (auto* selectable = dynamic_cast<Selectable*>(control))
        found.interactable = selectable->IsInteractable();
    else
        found.interactable = GroupsAllowInteraction(control->Owner());
    return found;
}

// A control counts as reachable when a tap at the centre of its rectangle would find it. One
// covered or masked there is left out, even if its edges are free. Each candidate costs a full
// raycast over the canvases.
std::vector<Interface::Control> Interface::ReachableControls() const {
    std::vector<Control> reachable;
    for (Canvas* canvas : Canvases()) {
        canvas->Owner().VisitDepthFirst(false, [&](const GameObject& object) {
            for (Component* component : object.Components()) {
                auto* handler = AsHandler(component);
                if (!handler || !component->ActiveAndEnabled()) continue;
                if ((handler->HandledEvents() & (HandlesClick | HandlesPress)) == 0) continue;
                const RectTransform* rect = RectTransform::Of(object);
                if (!rect) continue;
                const auto at = ControlAt(rect->WindowRect().Center());
                if (at && at->component.Get() == component) {
                    reachable.push_back(*at);
                    // ControlAt names one component per point, so no other component of this
                    // object can match.
                    break;
                }
            }
        });
    }
    return reachable;
}

float Interface::DragThreshold() const {
    // About 10 units of a phone's 360-unit short side.
    const glm::vec2 screen = Screen();
    // A 1080 by 1920 screen gives 30 pixels. The floor matters on tiny windows: a short side of
    // 100 rounds to 3 and is raised to 4.
    return std::max(4.0f, std::round(std::min(screen.x, screen.y) / 36.0f));
}

// Press, move and release are handled in this order within one frame, so a tap that starts and
// ends between two frames is still complete, and the last movement can turn a press into a drag
// before its release is judged. The keyboard comes last, so a control selected by this frame's tap
// also gets this frame's text.
void Interface::Dispatch() {
    const auto& pointer = _input.Pointer();
    if (pointer.pressed) DispatchPress(pointer);
    if (_press && (pointer.held || pointer.released)) DispatchMove(pointer);
    if (pointer.released) DispatchRelease(pointer);
    if (pointer.scroll != 0.0f) {
        const auto hits = Raycast(pointer.position);
        if (!hits.empty())
            if (Component* target = FindHandler(hits.front()->Owner(), HandlesScroll)) {
                PointerData data{pointer.position, {0, 0}, pointer.position, pointer.scroll};
                _world.Guard(target->DebugName(), [&] { AsHandler(target)->OnScroll(data); });
            }
    }
    if (Component* selected = _selected.Get()) {
        auto* receiver = dynamic_cast<KeyboardReceiver*>(selected);
        if (!selected->ActiveAndEnabled() || !receiver) {
            Select(nullptr);
        } else {
            if (!_input.Text().empty() || !_input.KeysPressed().empty())
                _world.Guard(selected->DebugName(),
                             [&] { receiver->OnKeyboard(_input.Text(), _input.KeysPressed()); });
            // Checked again because OnKeyboard may have ended the selection. WantsKeyboard is
            // asked even in frames without keys, so a receiver can give up the keyboard at any
            // time.
            if (_selected.Get() && !receiver->WantsKeyboard()) Select(nullptr);
        }
    }
}

void Interface::DispatchPress(const Input::PointerState& pointer) {
    _press = std::make_unique<Press>();
    _press->position = _press->last = pointer.position;
    const auto hits = Raycast(pointer.position);
    if (hits.empty()) {
        Select(nullptr);
        return;
    }
    GameObject& top = hits.front()->Owner();
    Component* press = FindHandler(top, HandlesPress);
    Component* click = FindHandler(top, HandlesClick);
    Component* drag = FindHandler(top, HandlesDrag);
    // A control that handles clicks but not presses still gets OnPointerDown and OnPointerUp
    // through this fallback.
    _press->pressHandler = press ? press : click;
    _press->clickHandler = click;
    _press->dragHandler = drag;
    // Pressing anything but the selected control drops the selection at once; a new one is made
    // when the click completes.
    if (_selected.Get() && _selected.Get() != click) Select(nullptr);
    const PointerData data{pointer.position, {0, 0}, pointer.position, 0.0f};
    if (Component* target = _press->pressHandler.Get())
        _world.Guard(target->DebugName(), [&] { AsHandler(target)->OnPointerDown(data); });
    if (Component* target = _press->dragHandler.Get())
        _world.Guard(target->DebugName(), [&] { AsHandler(target)->OnPotentialDrag(data); });
}

void Interface::DispatchMove(const Input::PointerState& pointer) {
    Press& press = *_press;
    const glm::vec2 delta = pointer.position - press.last;
    PointerData data{pointer.position, delta, press.position, 0.0f};
    // Distance is measured from where the press began, not from the last frame, so slow movement
    // adds up. With a threshold of 10, two moves of 6 in one direction start the drag at 12, and
    // the first OnDrag carries the latest 6. Without a drag handler the press stays eligible for a
    // click however far it moves.
    Component* drag = press.dragHandler.Get();
    if (!press.dragging && drag && drag->ActiveAndEnabled() &&
        glm::length(pointer.position - press.position) >= DragThreshold()) {
        press.dragging = true;
        press.eligibleForClick = false;
        // The drag belongs to another control (a list under a button): the press ends here.
        if (Component* pressed = press.pressHandler.Get(); pressed && pressed != drag) {
            press.pressEnded = true;
            _world.Guard(pressed->DebugName(), [&] { AsHandler(pressed)->OnPointerUp(data); });
        }
        if ((drag = press.dragHandler.Get()))
            _world.Guard(drag->DebugName(), [&] { AsHandler(drag)->OnBeginDrag(data); });
    }
    if (press.dragging && delta != glm::vec2(0.0f))
        if ((drag = press.dragHandler.Get()) && drag->ActiveAndEnabled())
            _world.Guard(drag->DebugName(), [&] { AsHandler(drag)->OnDrag(data); });
    press.last = pointer.position;
}

void Interface::DispatchRelease(const Input::PointerState& pointer) {
    if (!_press) return;
    // Taken out of the member before any handler runs, so the interface no longer holds a press
    // while they execute.
    const std::unique_ptr<Press> press = std::move(_press);
    const PointerData data{pointer.position, {0, 0}, press->position, 0.0f};
    // Sent even if the control was disabled during the press, so a control that saw the pointer go
    // down also sees it come up. OnEndDrag below follows the same rule.
    if (!press->pressEnded)
        if (Component* pressed = press->pressHandler.Get())
            _world.Guard(pressed->DebugName(), [&] { AsHandler(pressed)->OnPointerUp(data); });
    if (press->eligibleForClick)
        if (Component* click = press->clickHandler.Get(); click && click->ActiveAndEnabled()) {
            // Only a release over the same control counts as a tap on it.
            const auto hits = Raycast(pointer.position);
            if (!hits.empty() && FindHandler(hits.front()->Owner(), HandlesClick) == click) {
                // Selection comes before the click, so the receiver has had OnSelect when
                // OnPointerClick arrives. The handle is read again because those callbacks may
                // have removed the component.
                if (dynamic_cast<KeyboardReceiver*>(click)) Select(click);
                if ((click = press->clickHandler.Get()))
                    _world.Guard(click->DebugName(), [&] { AsHandler(click)->OnPointerClick(data); });
            }
        }
    if (press->dragging)
        if (Component* drag = press->dragHandler.Get())
            _world.Guard(drag->DebugName(), [&] { AsHandler(drag)->OnEndDrag(data); });
}

// Null clears the selection. The new value is stored before the callbacks, so code they run sees
// the finished change, and selecting the same component again does nothing. The old receiver hears
// OnDeselect before the new one hears OnSelect.
void Interface::Select(Component* component) {
    Component* previous = _selected.Get();
    if (previous == component) return;
    _selected = component;
    if (auto* receiver = dynamic_cast<KeyboardReceiver*>(previous))
        _world.Guard(previous->DebugName(), [&] { receiver->OnDeselect(); });
    if (auto* receiver = dynamic_cast<KeyboardReceiver*>(component))
        _world.Guard(component->DebugName(), [&] { receiver->OnSelect(); });
}

// Quads are added back to front, so the order of the list is the order of overlap. The list is
// emptied first and left without a clip.
void Interface::BuildDrawList(DrawList& list) const {
    list.Clear();
    for (Canvas* canvas : Canvases()) {
        if (canvas->mode == CanvasMode::WorldSpace && !_worldCamera) continue;
        CollectDraws(canvas->Owner(), list, 1.0f, std::nullopt);
    }
    list.SetClip(std::nullopt);
}

void Interface::Draw() {
    if (!_renderer) return;
    DrawList list;
    BuildDrawList(list);
    _renderer->Draw(list, _input.ScreenSize());
}

}  // namespace engine::ui
