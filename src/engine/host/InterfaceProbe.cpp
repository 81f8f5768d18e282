/*
 * Answers the hosts' and the driver's questions by asking the live interface and its components,
 * then translating the results into object pointers, screen rectangles, texts and values. The
 * probe keeps only a reference to the interface, so each answer is worked out at the time of the
 * call, and the interface must outlive the probe.
 */
#include "engine/host/InterfaceProbe.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

ScreenRect ToScreen(const ui::Rect& rect) { return {rect.min.x, rect.min.y, rect.Width(), rect.Height()}; }

class UiProbe final : public IInterfaceProbe {
public:
    explicit UiProbe(const ui::Interface& ui) : _ui(ui) {}

    GameObject* HitTest(glm::vec2 point) const override {
        // Null has two causes: no control at the point, or a control whose object handle no longer
        // yields an object.
        const auto control = _ui.ControlAt(point);
        return control ? control->object.Get() : nullptr;
    }

    std::vector<Control> ReachableControls() const override {
        std::vector<Control> controls;
        for (const auto& control : _ui.ReachableControls())
            if (GameObject* object = control.object.Get())
                controls.push_back({object, ToScreen(control.rect)});
        return controls;
    }

    std::optional<ScreenRect> RectOf(const GameObject& object) const override {
        const auto* rect = object.GetComponent<ui::RectTransform>();
        // A rectangle outside any canvas has no place in the window, so it counts as having none.
        if (!rect || !rect->FindCanvas()) return std::nullopt;
        return ToScreen(rect->WindowRect());
    }

    std::optional<std::string> TextOf(const GameObject& object) const override {
        // The order decides when an object has several of these: an input field's value wins over
        // a text, and a text on the object itself wins over a child's label.
        if (const auto* field = object.GetComponent<ui::InputField>()) return field->Value();
        if (const auto* text = object.GetComponent<ui::Text>()) return text->text;
        // A control shows the text of its label.
        if (object.GetComponent<ui::Selectable>())
            if (const auto* label = object.GetComponentInChildren<ui::Text>()) return label->text;
        return std::nullopt;
    }

    std::optional<ControlValue> ValueOf(const GameObject& object) const override {
        if (const auto* toggle = object.GetComponent<ui::Toggle>()) return toggle->IsOn();
        if (const auto* slider = object.GetComponent<ui::Slider>())
            return static_cast<double>(slider->Value());
        return std::nullopt;
    }

private:
    const ui::Interface& _ui;
};

}  // namespace

std::unique_ptr<IInterfaceProbe> MakeInterfaceProbe(const ui::Interface& ui) {
    return std::make_unique<UiProbe>(ui);
}

}  // namespace engine
