/*
 * Asks the builder service for the remaining count at the start and on every update, and writes it
 * to whichever of the label and container are set.
 */
#include "game/RailRoads/RailPieceCounterWidget.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/RailRoads/RailRoadBuilderService.h"

#include <fmt/format.h>

RAILHEAD_COMPONENT(game::RailPieceCounterWidget);
RAILHEAD_COMPONENT(game::DebugRailRoadBuilder);

namespace game {

void RailPieceCounterWidget::Construct(IRailRoadBuilderService& builder) { _builder = &builder; }

void RailPieceCounterWidget::Refresh() {
    // Without a builder, label and container stay as they are.
    if (!_builder) return;
    const int remaining = _builder->GetRemainingRailPiecesCount();
    if (_label) _label->text = fmt::format("x{}", remaining);
    if (_container) _container->SetActive(remaining > 0);
}

}  // namespace game
