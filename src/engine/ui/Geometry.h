#pragma once

// Rectangles in canvas and window space.

#include <boost/describe/enum.hpp>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace engine::ui {

/// An axis-aligned rectangle by its two corners. In canvas space y points up; in window space
/// (what the driver and the host speak) y points down from the top left.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static Rect FromPositionSize(glm::vec2 position, glm::vec2 size) { return {position, position + size}; }
    glm::vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    Rect Intersect(const Rect& other) const {
        return {glm::max(min, other.min), glm::max(glm::max(min, other.min), glm::min(max, other.max))};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Where content sits inside a box: text in its rectangle, children in a layout group.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
BOOST_DESCRIBE_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

/// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(Alignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
/// 0 bottom, 0.5 middle, 1 top (canvas space points up).
inline float VerticalFraction(Alignment alignment) {
    return 1.0f - static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

}  // namespace engine::ui
