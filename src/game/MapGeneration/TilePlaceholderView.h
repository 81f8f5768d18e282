#pragma once

// A tile of a chunk on the ground, which keeps workers off while taken.

#include "engine/render/AuthoringOutlines.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

namespace engine {
class GameObject;
}

namespace game {

struct Tile;

/// A tile of a chunk on the ground: it shows its blocking collider, which keeps workers off the
/// tile, exactly while the tile is not free.
class TilePlaceholderView final : public engine::Component, public engine::IAuthoringOutline {
public:
    /// Called by the chunk once its tiles exist.
    void AssignTile(Tile& tile);
    /// Flips the tile between free and blocked: an authoring action, not used in a run.
    void ToggleFree();
    const Tile* AssignedTile() const { return _tile; }
    engine::GameObject* TileCollider() const { return _tileCollider; }
    void SetTileCollider(engine::GameObject* collider) { _tileCollider = collider; }
    /// A wire cube over the tile: red when blocked, green when free.
    void DrawOutlines(engine::OutlineCanvas& canvas) const override;

private:
    void ShowCollider();

    engine::GameObject* _tileCollider = nullptr;
    Tile* _tile = nullptr;

    BOOST_DESCRIBE_CLASS(TilePlaceholderView, (), (), (), (_tileCollider))
};

}  // namespace game
