#include "game/Quests/QuestCountersEvents.h"

#include "engine/di/Container.h"

namespace game {

void QuestCounterInstaller::Install(engine::Container& container) {
    container.Bind<QuestCountersEvents>().Interfaces().AsSingle();
}

}  // namespace game
