/*
 * Fills the container with what the tutorial needs and ties popup names to the views that show
 * them. The two installers do not depend on each other: one binds the tutorial's config, overlay
 * factory, events and services, the other binds a registration object. That object is bound by its
 * interfaces alone, so RegisterPopups is reached through core::IPopupRegistrations, with the
 * loader to fill as its argument.
 */
#include "game/Tutorial/MetaFeatureInstallers.h"

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/GenericPopups/GenericPopups.h"
#include "core/Popups/IPopupService.h"
#include "core/Popups/PopupEvents.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "game/LocalNotifications/LocalNotificationsPopupView.h"
#include "game/Prompts/PromptService.h"
#include "game/RateUs/RateUs.h"
#include "game/Rewards/RewardScreens.h"
#include "game/Rewards/RewardServices.h"
#include "game/Tutorial/FeatureUnlockTutorial.h"
#include "game/Tutorial/TutorialCanvasView.h"
#include "game/Tutorial/TutorialService.h"

RAILHEAD_COMPONENT(game::MainMenuTutorialInstaller);
RAILHEAD_COMPONENT(game::MetaPopupsInstaller);

namespace game {

void MainMenuTutorialInstaller::Install(engine::Container& container) {
    container.Bind<TutorialViewsConfig>().Self().FromResource("TutorialViewsConfig");
    // Code that asks for a factory from TutorialType to overlay gets this implementation, which
    // looks its template up in the config bound above.
    container.BindFactory<TutorialCanvasView*(TutorialType), TutorialCanvasViewFactoryImpl>();
    // Bound by interface only: users depend on ITutorialEvents, while the two services below can
    // also be resolved by their own class.
    container.Bind<TutorialEvents>().Interfaces().AsSingle();
    container.Bind<FeatureUnlockTutorialService>().InterfacesAndSelf().AsSingle();
    container.Bind<TutorialService>().InterfacesAndSelf().AsSingle();
}

void MetaPopupRegistrations::RegisterPopups(core::PopupLoader& loader) const {
    loader.Register<RateUsPopupView>(core::PopupName::RateUs);
    loader.Register<UnlockFeaturePopupView>(core::PopupName::UnlockFeature);
    loader.Register<core::GenericConfirmationPopupView>(core::PopupName::GenericConfirmationPopup);
    loader.Register<LocalNotificationsPopupView>(core::PopupName::LocalNotifications);
    loader.Register<LocalNotificationsOnStartPopupView>(core::PopupName::LocalNotificationsOnStart);
    loader.Register<TestPromptPopup>(core::PopupName::TestPromptPopup);
    loader.Register<RewardClaimPopupView>(core::PopupName::RewardClaim);
    // The one entry with two types: a presenter is registered along with the view.
    loader.Register<RewardsChancesPopupPresenter, RewardsChancesPopupView>(core::PopupName::RewardsChances);
}

void MetaPopupsInstaller::Install(engine::Container& container) {
    container.Bind<MetaPopupRegistrations>().Interfaces().AsSingle();
}

}  // namespace game
