#pragma once

// Greying out part of the interface for a locked look, and bringing the colours back.

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

#include <boost/describe/class.hpp>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace core {

/// Greys out a part of the interface and brings its colours back: a locked look.
namespace Desaturation {
/// Greys (`desaturationActive`) or restores every active image and label under `root`, the root
/// included. An object that carries `DesaturationIgnore` keeps its colours; its children do not.
void Desaturate(engine::GameObject& root, bool desaturationActive);
}  // namespace Desaturation

/// Remembers what one graphic looked like before it was greyed. Made on first use and kept.
class DesaturationComponent : public engine::Component {
public:
    virtual void Desaturate(bool desaturationActive) = 0;
};

/// Switches the image on its object to the grey material and back to the one it replaced.
class DesaturationImage final : public DesaturationComponent {
public:
    void Desaturate(bool desaturationActive) override;

private:
    bool _desaturationActive = false;
    engine::ui::ImageMaterial _desaturationMaterial = engine::ui::ImageMaterial::Grayscale;
    engine::ui::ImageMaterial _cachedMaterial = engine::ui::ImageMaterial::Default;
};

/// Switches the label on its object to its grey shade and back to the colour it had when this
/// component was made. The engine has one label class, plain or tagged, so one kind serves both.
class DesaturationText final : public DesaturationComponent {
public:
    void Desaturate(bool desaturationActive) override;
    /// The shade a colour greys to: its luminance, fully opaque.
    static engine::Color GrayScale(engine::Color color);

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Text> _text;
    engine::Color _cachedColor;
    engine::Color _grayScaleColor;
};

/// Marks an object that stays in colour.
class DesaturationIgnore final : public engine::Component {
    BOOST_DESCRIBE_CLASS(DesaturationIgnore, (), (), (), ())
};

/// Each click of the button greys the target or brings its colours back.
class DesaturationDemoScript final : public engine::Component {
protected:
    void Start() override;

private:
    engine::Handle<engine::ui::Button> _onOffDesaturationButton;
    engine::Handle<engine::GameObject> _target;
    bool _isDesaturated = false;

    BOOST_DESCRIBE_CLASS(DesaturationDemoScript, (), (), (), (_onOffDesaturationButton, _target))
};

}  // namespace core
