#pragma once

// Setting the layer of a scene object and everything under it.

#include "engine/scene/Object.h"

#include <concepts>

namespace core::SceneObjectExtensions {

/// A scene node as the layer walk sees it: `engine::GameObject` is one.
template <typename Node>
concept LayeredNode = std::derived_from<Node, engine::Object> && requires(Node& node, int layer) {
    node.SetLayer(layer);
    {node.Children()};
};

/// Sets the layer of `object` and of all its live descendants, depth first, children in order.
/// An absent or destroyed object is left alone.
template <LayeredNode Node>
void SetLayerRecursively(Node* object, int newLayer) {
    if (!engine::Exists(object)) return;
    object->SetLayer(newLayer);
    for (Node* child : object->Children())
        if (engine::Exists(child)) SetLayerRecursively(child, newLayer);
}

}  // namespace core::SceneObjectExtensions
