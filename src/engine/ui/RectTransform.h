#pragma once

// The anchored rectangle of an interface object.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Geometry.h"

#include <boost/describe/class.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <optional>

namespace engine::ui {

class Canvas;

/// The rectangle of an interface object, placed relative to its parent's rectangle.
///
/// `anchorMin` and `anchorMax` are fractions of the parent's rectangle (0,0 bottom left, 1,1 top
/// right). With both equal the object has a fixed `sizeDelta`; with them apart it stretches, and
/// `sizeDelta` is what it adds to the span between them. `anchoredPosition` moves the `pivot`
/// (a fraction of the object's own rectangle) away from its anchor point. Canvas units point up.
///
/// The layout pass (each frame, and on `ForceLayout`) turns these into the object's transform and
/// size; layout groups and size fitters may drive them instead.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    static RectTransform* Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

    /// Stretches over the whole parent, inset by `left, bottom` and `right, top` (positive inwards).
    void Stretch(glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0});
    /// Fixed size at an anchor point of the parent, with the pivot at the same fraction.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0});

    /// Distances of the lower-left and upper-right corners from their anchors.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

    /// The size the last layout gave it, in canvas units.
    glm::vec2 Size() const { return _size; }
    /// Its rectangle in its own space: the pivot is at the origin.
    Rect LocalRect() const { return {-_size * pivot, _size * (glm::vec2(1.0f) - pivot)}; }

    /// The canvas it belongs to (the nearest one above, or on, its object).
    Canvas* FindCanvas() const;
    /// Maps a point of its own space to window pixels (y down from the top left). A homography,
    /// so world-space canvases seen at an angle map right too.
    glm::mat3 LocalToWindow() const;
    glm::vec2 LocalToWindowPoint(glm::vec2 local) const;
    /// The point of its own plane under a window point; none when it cannot be seen there.
    std::optional<glm::vec2> WindowToLocal(glm::vec2 window) const;
    /// The box around its four corners in window pixels, y down from the top left.
    Rect WindowRect() const;
    /// Window pixels per canvas unit at its centre: what text is rasterised at.
    float PixelsPerUnit() const;
    /// Where its pivot is, in window pixels.
    glm::vec2 PivotWindowPoint() const { return LocalToWindowPoint({0.0f, 0.0f}); }
    /// Moves it, through `anchoredPosition`, so that its pivot lies under a window point (as of
    /// the last layout): an effect placed where a finger lifted, or on another canvas's counter.
    void MoveToWindowPoint(glm::vec2 window);

    // Written by the layout pass.
    void SetLaidOut(glm::vec2 size) { _size = size; }
    bool DrivenByLayout() const { return _driven; }

protected:
    void Awake() override;

private:
    friend struct LayoutPass;

    glm::vec2 _size{100.0f, 100.0f};
    glm::vec2 _preferred{0.0f};
    glm::vec2 _minimum{0.0f};
    glm::vec2 _flexible{0.0f};
    bool _driven = false;

    BOOST_DESCRIBE_CLASS(RectTransform, (), (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta), (),
                         ())
};

/// Makes a child object with a rectangle; every interface object is made this way.
RectTransform& CreateElement(GameObject& parent, std::string name);

}  // namespace engine::ui
