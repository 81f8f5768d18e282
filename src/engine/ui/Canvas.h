#pragma once

// Interface roots, groups that fade or lock a subtree, and masks that clip one.

#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine::ui {

enum class CanvasMode {
    ScreenSpace,  // over the whole window, scaled from the reference resolution
    WorldSpace,   // a plane in the world, seen through the world camera
};
BOOST_DESCRIBE_ENUM(CanvasMode, ScreenSpace, WorldSpace)

/// The root of an interface tree. A screen-space canvas covers the window: its units are those
/// of `referenceResolution` (portrait 540x960), scaled so that the window's width (`match` 0)
/// or height (`match` 1), or a blend of the two, fits, but never so far that the reference
/// rectangle would overflow the window: a wide window shows every screen whole. A world-space
/// canvas is a rectangle of `sizeDelta` units placed by its object's transform in the world.
///
/// Canvases draw over the world, world-space ones first, then screen-space ones by ascending
/// `sortOrder` (ties in hierarchy order); taps go to the topmost.
class Canvas final : public Component {
public:
    CanvasMode mode = CanvasMode::ScreenSpace;
    glm::vec2 referenceResolution{540.0f, 960.0f};
    float match = 0.0f;
    int sortOrder = 0;

    /// Window pixels per canvas unit, from the last layout.
    float ScaleFactor() const { return _scale; }
    /// The window size the last layout used.
    glm::vec2 ScreenSize() const { return _screen; }
    /// Maps the canvas tree's world space to window pixels (y down), from the last layout.
    const glm::mat4& WorldToWindow() const { return _worldToWindow; }

    /// The scale for a window of `screen` pixels.
    float ScaleFor(glm::vec2 screen) const;

    // Set by the layout pass.
    void SetFrame(glm::vec2 screen, float scale, const glm::mat4& worldToWindow) {
        _screen = screen;
        _scale = scale;
        _worldToWindow = worldToWindow;
    }

protected:
    void Awake() override;

private:
    glm::vec2 _screen{540.0f, 960.0f};
    float _scale = 1.0f;
    glm::mat4 _worldToWindow{1.0f};

    BOOST_DESCRIBE_CLASS(Canvas, (), (mode, referenceResolution, match, sortOrder), (), ())
};

/// Fades a subtree (`alpha` multiplies down) and can switch off its controls (`interactable`) or
/// let taps through it (`blocksRaycasts` false), as popups do while they animate.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    BOOST_DESCRIBE_CLASS(CanvasGroup, (), (alpha, interactable, blocksRaycasts), (), ())
};

/// Clips its subtree, for drawing and for taps, to its own rectangle; with `cornerRadius` to that
/// rectangle with rounded corners, so a card's picture or a list keeps the card's shape. Inside
/// another rounded mask the innermost rounding is the one that cuts.
class Mask final : public Component {
public:
    /// Whether the object's own image is drawn (a viewport usually shows nothing itself).
    bool showGraphic = true;
    float cornerRadius = 0.0f;  // canvas units

    BOOST_DESCRIBE_CLASS(Mask, (), (showGraphic, cornerRadius), (), ())
};

/// True when every canvas group above `object` (itself included) lets its controls work.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine::ui
