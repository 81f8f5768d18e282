#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

void Canvas::Awake() {
    if (!RectTransform::Of(Owner())) Owner().AddComponent<RectTransform>();
}

float Canvas::ScaleFor(glm::vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    // A blend in logarithms, so that matching halfway treats growing and shrinking alike.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float blend = std::clamp(match, 0.0f, 1.0f);
    // Matching the width of a wide window would push a portrait screen off its top and bottom
    // (and matching the height of a tall one off its sides): the reference rectangle always fits.
    return std::exp2(std::min(byWidth + (byHeight - byWidth) * blend, std::min(byWidth, byHeight)));
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        for (auto* group : at->GetComponents<CanvasGroup>())
            if (group->Enabled() && !group->interactable) return false;
        if (at->GetComponent<Canvas>() && !at->Parent()) break;
    }
    return true;
}

}  // namespace engine::ui
