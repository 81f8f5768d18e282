#include "game/UIUtils/LinkOpener.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/SystemLinks.h"

RAILHEAD_COMPONENT(game::LinkOpener);

namespace game {

void LinkOpener::Awake() {
    // A label lets taps through by default; this one must take them to find its links.
    if (auto* text = Owner().GetComponent<engine::ui::Text>()) text->raycastTarget = true;
}

void LinkOpener::OnPointerClick(const engine::ui::PointerData& pointer) {
    auto* text = Owner().GetComponent<engine::ui::Text>();
    if (!text || !_links) return;
    if (auto link = text->LinkAt(pointer.position)) _links->OpenUrl(*link);
}

}  // namespace game
