/*
 * Switches the upgrade panel and its open button in opposition, so one gives way to the other.
 * Clicks, outside callers and the initial closing in Awake all go through Show.
 */
#include "game/Upgrades/TemporaryUpgradesPanel.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"

RAILHEAD_COMPONENT(game::TemporaryUpgradesPanel);

namespace game {

void TemporaryUpgradesPanel::Awake() {
    if (auto* open = _openButton.Get()) Lifetime().Add(open->OnClick().Subscribe([this] { Open(); }));
    if (auto* close = _closeButton.Get()) Lifetime().Add(close->OnClick().Subscribe([this] { Close(); }));
    Show(false);
}

bool TemporaryUpgradesPanel::IsOpen() const {
    auto* panel = _panel.Get();
    // Reads the panel's own active flag, so no separate open state can drift from it. Without a
    // panel the answer is false.
    return panel && panel->ActiveSelf();
}

void TemporaryUpgradesPanel::Show(bool open) {
    if (auto* panel = _panel.Get()) panel->SetActive(open);
    if (auto* button = _openButton.Get()) button->Owner().SetActive(!open);
}

}  // namespace game
