/*
 * Presents the build choices and passes the chosen one on. Initialize wires the buttons and fills
 * the marker pools, so it comes before Show, which places the prompt, records the offer and marks
 * the cells. Press forwards a direction while it is on offer. The offered list doubles as the
 * record of whether the prompt is up. Markers move between an idle pool and the shown list of
 * their kind, and their active flag tells which side they are on.
 */
#include "game/RailRoads/RailRoadBuildButtonsView.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ProgressionSystem/IProgressionEvents.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

RAILHEAD_COMPONENT(game::RailRoadBuildButtonsView);

namespace game {

void RailRoadBuildButtonsView::Construct(IProgressionEvents& events) { _events = &events; }

void RailRoadBuildButtonsView::Initialize(std::function<void(RailDirectionOptions)> onBuild) {
    _onBuild = std::move(onBuild);
    // The root doubles as the mark that the pools are filled, so a repeated call makes no second
    // set of markers.
    if (!_poolRoot) {
        _poolRoot = &Owner().AddChild("Markers");
        _freePool.source = &FreeTileIndicatorTemplate;
        _occupiedPool.source = &OccupiedTileIndicatorTemplate;
        Fill(_freePool, MarkersMadeAhead);
        Fill(_occupiedPool, MarkersMadeAhead);
    }
    for (auto direction :
         {RailDirectionOptions::Straight, RailDirectionOptions::Left, RailDirectionOptions::Right}) {
        engine::GameObject* object = ButtonFor(direction);
        if (!object) continue;
        auto* button = object->GetComponentInChildren<engine::ui::Button>(true);
        if (!button) button = &AddTapArea(*object);
        // Old listeners go first; otherwise a second Initialize would make one tap build twice.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([this, direction] { Press(direction); });
    }
    // The flag keeps a repeated Initialize from subscribing again.
    if (_events && !_subscribed) {
        _subscribed = true;
        _events->Died().Subscribe(Lifetime(), [this](auto) { Hide(); });
        _events->Won().Subscribe(Lifetime(), [this](auto) { Hide(); });
    }
}

engine::ui::Button& RailRoadBuildButtonsView::AddTapArea(engine::GameObject& arrow) {
    // A square of the ground under the arrow, one tile across, that takes taps.
    engine::GameObject& area = arrow.AddChild("Tap");
    // A canvas lies in its own XY plane, so a quarter turn about x lays it flat on the ground.
    area.Transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    // 100 canvas units scaled by 1/100 come to one unit across, as long as the arrow itself is not
    // scaled.
    area.Transform().SetLocalScale(glm::vec3(1.0f / TapAreaUnits));
    area.AddComponent<engine::ui::Canvas>().mode = engine::ui::CanvasMode::WorldSpace;
    if (auto* rect = engine::ui::RectTransform::Of(area)) rect->sizeDelta = glm::vec2(TapAreaUnits);
    auto& face = engine::ui::CreateElement(area, "Face");
    face.Stretch();
    // An alpha of 0 keeps the face invisible while it still covers the tile for the button.
    face.Owner().AddComponent<engine::ui::Image>().color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    return face.Owner().AddComponent<engine::ui::Button>();
}

void RailRoadBuildButtonsView::Show(const std::vector<RailDirectionOptions>& directions,
                                    const std::vector<BuildPositionState>& cells, const glm::vec3& position,
                                    const glm::quat& rotation) {
    _offered = directions;
    if (Container) {
        Container->Transform().SetPosition(position);
        Container->Transform().SetRotation(rotation);
        Container->SetActive(true);
    }
    // The loop goes over the three directions rather than the offered ones, so buttons left on by
    // the previous prompt are switched off.
    for (auto direction :
         {RailDirectionOptions::Straight, RailDirectionOptions::Left, RailDirectionOptions::Right})
        if (auto* button = ButtonFor(direction)) button->SetActive(IsOffered(direction));
    if (BuildCamera) BuildCamera->SetActive(true);

    // Old markers go back before new ones are taken, so consecutive prompts reuse them instead of
    // growing the pools.
    ReturnMarkers(_freeTileIndicators, _freePool);
    ReturnMarkers(_occupiedTileIndicators, _occupiedPool);
    for (const auto& cell : cells) {
        Pool& pool = cell.IsFree() ? _freePool : _occupiedPool;
        engine::GameObject* marker = TakeMarker(pool);
        if (!marker) continue;
        marker->Transform().SetPosition(cell.Position + glm::vec3(0.0f, MarkerHeight, 0.0f));
        (cell.IsFree() ? _freeTileIndicators : _occupiedTileIndicators).emplace_back(marker);
    }
}

// May be called with nothing shown, as the builder does at its start: the lists are empty then and
// no marker is returned.
void RailRoadBuildButtonsView::Hide() {
    _offered.clear();
    if (Container) Container->SetActive(false);
    if (BuildCamera) BuildCamera->SetActive(false);
    ReturnMarkers(_freeTileIndicators, _freePool);
    ReturnMarkers(_occupiedTileIndicators, _occupiedPool);
}

void RailRoadBuildButtonsView::Press(RailDirectionOptions direction) {
    if (!IsOffered(direction) || !_onBuild) return;  // a hidden button cannot be pressed
    // The callback may call Show or Hide and so change the offer, which is why nothing here reads
    // it afterwards.
    _onBuild(direction);
}

bool RailRoadBuildButtonsView::IsShown() const { return !_offered.empty(); }

bool RailRoadBuildButtonsView::IsOffered(RailDirectionOptions direction) const {
    return std::find(_offered.begin(), _offered.end(), direction) != _offered.end();
}

engine::GameObject* RailRoadBuildButtonsView::ButtonFor(RailDirectionOptions direction) const {
    switch (direction) {
        case RailDirectionOptions::Left:
            return BuildLeftButton;
        case RailDirectionOptions::Right:
            return BuildRightButton;
        case RailDirectionOptions::Straight:
            return BuildStraightButton;
    }
    return nullptr;
}

void RailRoadBuildButtonsView::Fill(Pool& pool, int count) {
    // An unset template adds nothing, and TakeMarker then returns null once the pool is empty.
    if (!*pool.source) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& marker = pool.source->Instantiate(*_poolRoot);
        marker.SetActive(false);
        pool.idle.emplace_back(&marker);
    }
}

engine::GameObject* RailRoadBuildButtonsView::TakeMarker(Pool& pool) {
    // Dropping handles to destroyed markers first means the front handle taken below refers to a
    // live object.
    std::erase_if(pool.idle, [](const auto& marker) { return !marker.Alive(); });
    // If 13 cells are free, the ten markers made ahead run out and three more are made, one per
    // call; they stay in use afterwards.
    if (pool.idle.empty()) Fill(pool, 1);  // the pool grows when it runs empty
    if (pool.idle.empty()) return nullptr;
    engine::GameObject* marker = pool.idle.front().Get();
    pool.idle.erase(pool.idle.begin());
    marker->SetActive(true);
    return marker;
}

void RailRoadBuildButtonsView::ReturnMarkers(Markers& markers, Pool& pool) {
    for (auto& handle : markers) {
        auto* marker = handle.Get();
        if (!marker || !marker->ActiveSelf()) continue;  // already back in its pool
        marker->SetActive(false);
        pool.idle.push_back(handle);
    }
    markers.clear();
}

std::vector<engine::GameObject*> RailRoadBuildButtonsView::Live(const Markers& markers) {
    std::vector<engine::GameObject*> live;
    for (const auto& marker : markers)
        if (auto* object = marker.Get()) live.push_back(object);
    return live;
}

}  // namespace game
