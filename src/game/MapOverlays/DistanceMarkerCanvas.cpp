/*
 * Shows the run's distance as labels that follow the camera's view of the rows. Start makes one
 * label for every fifth row, copying the train marker's rectangle and text style. Each LateUpdate
 * then projects every row to the screen, sets the label's height and opacity, does the same for
 * the train marker, and finally fades the labels it covers. That order matters: the last step
 * needs the train marker's new position and scales the opacity that Place has just written.
 */
#include "game/MapOverlays/DistanceMarkerCanvas.h"

#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MapGeneration/ChunkTypes.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"
#include "game/RailVehicles/IRailVehicleSpeedService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

RAILHEAD_COMPONENT(game::DistanceMarkerView);
RAILHEAD_COMPONENT(game::DistanceMarkerCanvas);

namespace game {

namespace {

constexpr double MilesPerRow = 100.0;

/// Copies the marker's object: the template of the row markers is the train marker itself.
engine::GameObject& Copy(engine::GameObject& original, engine::GameObject& parent) {
    // Takes over only the name, position and rectangle, not the children or components; Start adds
    // the text and the view itself. The original must have a RectTransform.
    engine::GameObject& copy = parent.AddChild(original.Name() + " copy");
    copy.Transform().SetLocalPosition(original.Transform().LocalPosition());
    auto& rect = *engine::ui::RectTransform::Of(original);
    auto* copyRect = engine::ui::RectTransform::Of(copy);
    if (!copyRect) copyRect = &copy.AddComponent<engine::ui::RectTransform>();
    copyRect->anchorMin = rect.anchorMin;
    copyRect->anchorMax = rect.anchorMax;
    copyRect->pivot = rect.pivot;
    copyRect->sizeDelta = rect.sizeDelta;
    copyRect->anchoredPosition = rect.anchoredPosition;
    return copy;
}

}  // namespace

// Miles are cut, not rounded: 2.349 rows are 234.9 miles and show as 234. The English pattern is
// the fallback when the localization has no entry.
void DistanceMarkerView::SetDistance(double distance) {
    if (_label)
        _label->text = " " +
                       core::Format(core::QuenbryLocalization::GetOr("GENERIC_MILES", "{0} mi"),
                                    static_cast<long long>(std::trunc(distance * MilesPerRow))) +
                       " -";
}

// The outline has its own alpha and has to fade with the text, or it would stay visible alone.
void DistanceMarkerView::SetShown(float shown) {
    if (!_label) return;
    _label->color.a = shown;
    _label->outlineColor.a = shown;
}

float DistanceMarkerView::Shown() const { return _label ? _label->color.a : 0.0f; }

const std::string& DistanceMarkerView::Label() const {
    // Gives the returned reference something lasting to point at when there is no label.
    static const std::string none;
    return _label ? _label->text : none;
}

void DistanceMarkerCanvas::Construct(IProgressionEvents& events, IRailVehicleSpawnerService& spawner,
                                     IRailVehicleSpeedService& speed) {
    _events = &events;
    _spawner = &spawner;
    _speed = &speed;
}

void DistanceMarkerCanvas::Start() {
    if (!_view || !_speed) return;
    engine::GameObject& area = _markersArea ? _markersArea->Owner() : Owner();
    const int start = MapGenerationConstants::SkipStartChunk;
    const int finish = _speed->GetMaxDistance() + start;
    // The finish row gets a label only if the distance is a multiple of five: a maximum of 12
    // gives labels at 0, 5 and 10.
    for (int row = start; row <= finish; row += MarkerEveryRows) {
        engine::GameObject& copy = Copy(_view->Owner(), area);
        auto& label = engine::ui::CreateElement(copy, "Label");
        label.Stretch();
        auto& text = label.Owner().AddComponent<engine::ui::Text>();
        if (auto* original = _view->Owner().GetComponentInChildren<engine::ui::Text>(true)) {
            text.font = original->font;
            text.fontSize = original->fontSize;
            text.alignment = original->alignment;
            text.color = original->color;
            text.outlineColor = original->outlineColor;
            text.outlineWidth = original->outlineWidth;
        }
        auto& marker = copy.AddComponent<DistanceMarkerView>();
        marker.SetLabel(&text);
        // The label counts from the end of the start area, while the stored row counts from the
        // map's start, as Place needs it.
        marker.SetDistance(row - start);
        _markers.push_back({row, &marker});
    }
    // Puts the new labels in place at once instead of leaving them all at the train marker's
    // position.
    LateUpdate();
}

void DistanceMarkerCanvas::LateUpdate() {
    // One look for the camera a frame: finding it searches the whole world.
    const engine::Camera* camera = engine::Camera::Main(World());
    for (const auto& marker : _markers)
        if (auto* view = marker.View.Get()) Place(*view, camera, static_cast<float>(marker.Distance));
    PlaceTrainMarker(camera);
    MakeWayForTheTrainMarker();
}

void DistanceMarkerCanvas::MakeWayForTheTrainMarker() {
    // A hidden train marker covers nothing, so the row labels keep their opacity.
    if (!_view || !_view->Owner().ActiveSelf()) return;
    auto* train = engine::ui::RectTransform::Of(_view->Owner());
    if (!train) return;
    // At least 1, since it is a divisor below.
    const float height = std::max(train->sizeDelta.y, 1.0f);
    for (const auto& marker : _markers) {
        auto* view = marker.View.Get();
        auto* rect = view ? engine::ui::RectTransform::Of(view->Owner()) : nullptr;
        if (!rect) continue;
        // Gone while the two labels overlap, whole again once they are a label's height apart.
        const float apart = std::abs(rect->anchoredPosition.y - train->anchoredPosition.y);
        // With a height of 40, labels 20 apart give 0, 30 give 0.5 and 40 give 1. Multiplying
        // keeps the fade at the area's edge, and relies on Place having set the opacity anew in
        // this frame.
        view->SetShown(view->Shown() * std::clamp(apart / height * 2.0f - 1.0f, 0.0f, 1.0f));
    }
}

void DistanceMarkerCanvas::PlaceTrainMarker(const engine::Camera* camera) {
    if (!_view || !_spawner) return;
    engine::GameObject* engine = _spawner->GetTrainTransform();
    // Without a train, z counts as 0 and goes through the same start test.
    const float z = engine ? engine->Transform().Position().z : 0.0f;
    const float start = static_cast<float>(MapGenerationConstants::SkipStartChunk);
    if (z < start) {
        _view->Owner().SetActive(false);
        return;
    }
    _view->Owner().SetActive(true);
    Place(*_view, camera, z);
    _view->SetDistance(z - start);
}

void DistanceMarkerCanvas::Place(DistanceMarkerView& marker, const engine::Camera* camera, float z) const {
    auto* rect = engine::ui::RectTransform::Of(marker.Owner());
    auto* parent =
        marker.Owner().Parent() ? engine::ui::RectTransform::Of(*marker.Owner().Parent()) : nullptr;
    if (!camera || !rect || !parent) return;
    const glm::vec3 screen = camera->WorldToScreenPoint({0.0f, 0.0f, z});
    auto local = parent->WindowToLocal({screen.x, screen.y});
    if (!local) return;
    // Anchored at the parent's pivot, the anchored position is the point in the parent's space.
    rect->anchorMin = rect->anchorMax = parent->pivot;
    // Only y is written, so the label keeps its own x offset.
    rect->anchoredPosition.y = local->y;
    // Whole one label's height inside the area, gone once it touches an edge.
    const engine::ui::Rect area = parent->LocalRect();
    // Half a label's height, at least 1 because it divides below.
    const float half = std::max(rect->sizeDelta.y * 0.5f, 1.0f);
    const float room = std::min(area.max.y - local->y, local->y - area.min.y) - half;
    // For a label 40 high in an area reaching up to 300, y 260 leaves 20 beyond its half height
    // and gives 1, y 270 gives 0.5, and y 280, where it touches the edge, gives 0.
    marker.SetShown(std::clamp(room / half, 0.0f, 1.0f));
}

}  // namespace game
