#pragma once

// Things drawn in an interface rectangle, and images.

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine::ui {

/// Something drawn in an interface rectangle. With `raycastTarget` it also takes taps: the
/// topmost target under the pointer receives them, so a full-screen image stops taps to what lies
/// under it.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    RectTransform& Rect() const;
    /// A colour multiplied in by a control reacting to a press; white when none.
    void SetTint(Color tint) { _tint = tint; }
    Color Tint() const { return _tint; }

    /// Adds the graphic's quads; `alpha` is what canvas groups above leave of it.
    virtual void Populate(DrawList& list, float alpha) const = 0;
    /// Whether a point of its own space (see `RectTransform::WindowToLocal`) takes a tap.
    virtual bool Hit(glm::vec2 local) const;

protected:
    void Awake() override;
    glm::vec4 DrawColor(Color base, float alpha) const;

private:
    Color _tint;

    BOOST_DESCRIBE_CLASS(Graphic, (), (color, raycastTarget), (), ())
};

enum class ImageType { Simple, Sliced, Filled };
BOOST_DESCRIBE_ENUM(ImageType, Simple, Sliced, Filled)
enum class FillOrigin { Left, Right, Bottom, Top };
BOOST_DESCRIBE_ENUM(FillOrigin, Left, Right, Bottom, Top)
/// How an image's pixels are shaded: as they are, or in grey (a locked or unavailable look).
enum class ImageMaterial { Default, Grayscale };
BOOST_DESCRIBE_ENUM(ImageMaterial, Default, Grayscale)

/// A solid or rounded rectangle, or a sprite: stretched, nine-sliced (`border` gives the sprite's
/// left, bottom, right and top margins in texels, drawn `borderScale` units per texel, that do
/// not stretch) or filled from one side by `fillAmount`, as progress bars are.
class Image final : public Graphic {
public:
    std::string sprite;  // by name; empty draws the colour alone
    ImageType type = ImageType::Simple;
    float cornerRadius = 0.0f;  // canvas units; rounds the plain and stretched kinds
    glm::vec4 border{0.0f};
    float borderScale = 1.0f;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool preserveAspect = false;
    ImageMaterial material = ImageMaterial::Default;

    void Populate(DrawList& list, float alpha) const override;

    BOOST_DESCRIBE_CLASS(Image, (Graphic),
                         (sprite, type, cornerRadius, border, borderScale, fillAmount, fillOrigin,
                          preserveAspect, material),
                         (), ())
};

}  // namespace engine::ui
