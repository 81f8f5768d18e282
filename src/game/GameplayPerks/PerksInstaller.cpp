/*
 * Binds the run's perk tables, events and services into the container, the tables from named
 * resources and the rest as single instances.
 */
#include "game/GameplayPerks/PerksInstaller.h"

#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/GameplayPerks/CampaignPerkConfig.h"
#include "game/GameplayPerks/CampaignPerkEvents.h"
#include "game/GameplayPerks/CampaignPerkExperienceConfig.h"
#include "game/GameplayPerks/CampaignPerkExperienceService.h"
#include "game/GameplayPerks/PerkService.h"
#include "game/GameplayPerks/PerksViewConfig.h"

namespace game {

void PerksInstaller::Install(engine::Container& container) {
    container.Bind<CampaignPerkConfig>().InterfacesAndSelf().FromResource("CampaignPerkConfig");
    container.Bind<CampaignPerkExperienceConfig>().InterfacesAndSelf().FromResource(
        "CampaignPerkExperienceConfig");
    // Bound by its own type alone, since it implements no interface.
    container.Bind<PerksViewConfig>().Self().FromResource("PerksViewConfig");
    // The publisher and the popup must share one instance, or added selections would be published
    // to a subject without listeners.
    container.Bind<CampaignPerkEvents>().InterfacesAndSelf().AsSingle();
    container.Bind<CampaignPerkExperienceService>().InterfacesAndSelf().AsSingle();
    container.Bind<PerkService>().InterfacesAndSelf().AsSingle();
}

}  // namespace game
