#include "game/MapGeneration/TilePlaceholderView.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/MapGeneration/ChunkTypes.h"

RAILHEAD_COMPONENT(game::TilePlaceholderView);

namespace game {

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

void TilePlaceholderView::ShowCollider() {
    if (_tileCollider) _tileCollider->SetActive(!_tile->IsFree);
}

}  // namespace game
