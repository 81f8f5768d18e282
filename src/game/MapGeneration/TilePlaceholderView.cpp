/*
 * Ties a tile's free flag to the object that blocks it: assigning a tile and toggling it both end
 * by switching the collider.
 */
#include "game/MapGeneration/TilePlaceholderView.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/MapGeneration/ChunkTypes.h"

RAILHEAD_COMPONENT(game::TilePlaceholderView);

namespace game {

// Tile and view point at each other, so the tile must keep its address.
void TilePlaceholderView::AssignTile(Tile& tile) {
    _tile = &tile;
    _tile->TilePlaceholderView = this;
    ShowCollider();
}

void TilePlaceholderView::ToggleFree() {
    if (!_tile) return;
    _tile->IsFree = !_tile->IsFree;
    ShowCollider();
}

void TilePlaceholderView::DrawOutlines(engine::OutlineCanvas& canvas) const {
    if (!_tile) return;
    const engine::Color color = _tile->IsFree ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
    canvas.WireCube(Transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f), 0.9f, color);
}

// Reads the tile unchecked; both callers have made sure it is set.
void TilePlaceholderView::ShowCollider() {
    if (_tileCollider) _tileCollider->SetActive(!_tile->IsFree);
}

}  // namespace game
