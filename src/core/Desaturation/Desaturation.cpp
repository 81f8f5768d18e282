/*
 * Greys or restores a branch of the interface by giving each image and label a component that
 * remembers its normal look. The walk adds these components where they are missing, then tells
 * them which state to show. Images switch material, while labels switch between two colours worked
 * out once.
 */
#include "core/Desaturation/Desaturation.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"

RAILHEAD_COMPONENT(core::DesaturationIgnore);
RAILHEAD_COMPONENT(core::DesaturationDemoScript);

namespace core {

namespace {
template <typename Kind>
void Apply(engine::GameObject& object, bool on) {
    if (object.GetComponent<DesaturationIgnore>()) return;
    auto* component = object.GetComponent<Kind>();
    if (!component) component = &object.AddComponent<Kind>();
    component->Desaturate(on);
}
}  // namespace

void Desaturation::Desaturate(engine::GameObject& root, bool desaturationActive) {
    // The objects are gathered before anything is changed, so adding components cannot disturb the
    // walk.
    std::vector<engine::GameObject*> objects;
    root.VisitDepthFirst(false, [&](const engine::GameObject& object) {
        objects.push_back(const_cast<engine::GameObject*>(&object));
    });
    for (engine::GameObject* object : objects) {
        if (object->GetComponent<engine::ui::Image>()) Apply<DesaturationImage>(*object, desaturationActive);
        if (object->GetComponent<engine::ui::Text>()) Apply<DesaturationText>(*object, desaturationActive);
    }
}

void DesaturationImage::Desaturate(bool desaturationActive) {
    auto* image = Owner().GetComponent<engine::ui::Image>();
    if (!image) return;
    // The material is remembered only while the image is not grey. Greying twice would otherwise
    // store the grey material as the original, and restoring would leave the image grey.
    if (!_desaturationActive) _cachedMaterial = image->material;
    image->material = desaturationActive ? _desaturationMaterial : _cachedMaterial;
    _desaturationActive = desaturationActive;
}

engine::Color DesaturationText::GrayScale(engine::Color color) {
    // The weights add up to 1, so white stays white, while pure red becomes a grey of 0.299.
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return {luminance, luminance, luminance, 1.0f};
}

void DesaturationText::Awake() {
    _text = Owner().GetComponent<engine::ui::Text>();
    if (!_text) return;
    // The colour is read just this once: a colour given to the label later is overwritten at the
    // next call of Desaturate, in either direction.
    _cachedColor = _text->color;
    _grayScaleColor = GrayScale(_cachedColor);
}

void DesaturationText::Desaturate(bool desaturationActive) {
    if (!_text) return;
    _text->color = desaturationActive ? _grayScaleColor : _cachedColor;
}

void DesaturationDemoScript::Start() {
    if (!_onOffDesaturationButton) return;
    _onOffDesaturationButton->OnClick().AddListener([this] {
        // The state flips even when there is no target, so the first click always means grey.
        _isDesaturated = !_isDesaturated;
        if (_target) Desaturation::Desaturate(*_target, _isDesaturated);
    });
}

}  // namespace core
