/*
 * Binds one `QuestCountersEvents` under its interfaces, so that publishers and listeners in the
 * container share the same subjects.
 */
#include "game/Quests/QuestCountersEvents.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"

RAILHEAD_COMPONENT(game::QuestCounterInstaller);

namespace game {

void QuestCounterInstaller::Install(engine::Container& container) {
    container.Bind<QuestCountersEvents>().Interfaces().AsSingle();
}

}  // namespace game
