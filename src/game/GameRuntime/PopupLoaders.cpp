/*
 * Builds the popup registries, one loader per context, linked from the inner context to the outer
 * one. The project loader is the root with a null parent; the menu and campaign loaders find their
 * parent through the container, register their own popups and then let the features add theirs.
 */
#include "game/GameRuntime/PopupLoaders.h"

#include "core/Analytics/AnalyticsService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/di/Container.h"
#include "game/GameSettings/GameSettingsPopupView.h"
#include "game/GameSettings/IGameSettingsRepository.h"
#include "game/GameplayPerks/PerkSelectionPopupPresenter.h"
#include "game/MainMenu/MainMenuPopupView.h"
#include "game/Pause/PausePopupView.h"
#include "game/ProgressionSystem/ResultPopups.h"
#include "game/Shop/ShopPopupView.h"
#include "game/Upgrades/PermanentUpgradesPopupView.h"
#include "game/Upgrades/UpgradesViewConfig.h"

namespace game {

// Gives null for a container without a parent, the same value the project loader passes for
// itself.
core::PopupLoader* EnclosingPopupLoader(engine::Container& container) {
    // The container's own loader is the one being made; the parent's chain holds the enclosing one.
    return container.Parent() ? container.Parent()->TryResolve<core::PopupLoader>() : nullptr;
}

ProjectContextPopupLoader::ProjectContextPopupLoader() : PopupLoader(nullptr) {
    Register<core::AnalyticsConsentPopupView>(core::PopupName::AnalyticsConsent);
}

MainMenuContextPopupLoader::MainMenuContextPopupLoader(engine::Container& container,
                                                       std::vector<core::IPopupRegistrations*> features)
    : PopupLoader(EnclosingPopupLoader(container)) {
    Register<MainMenuPopupView>(core::PopupName::MainMenu);
    // The campaign loader registers this same pair, so a change of presenter or view belongs in
    // both constructors.
    Register<GameSettingsPopupPresenter, GameSettingsPopupView>(core::PopupName::GameSettings);
    Register<PermanentUpgradesPopupPresenter, PermanentUpgradesPopupView>(core::PopupName::PermanentUpgrades);
    Register<ShopPopupView>(core::PopupName::Shop);
    // Comes after the loader's own entries, so features register into a loader that already holds
    // the scene's popups.
    RegisterFeaturePopups(*this, features);
}

CampaignContextPopupLoader::CampaignContextPopupLoader(engine::Container& container,
                                                       std::vector<core::IPopupRegistrations*> features)
    : PopupLoader(EnclosingPopupLoader(container)) {
    Register<PerkSelectionPopupPresenter, PerkSelectionPopupView>(core::PopupName::PerkSelection);
    Register<LosePopup>(core::PopupName::Lose);
    Register<WinPopup>(core::PopupName::Win);
    Register<PausePopupView>(core::PopupName::Pause);
    Register<GameSettingsPopupPresenter, GameSettingsPopupView>(core::PopupName::GameSettings);
    RegisterFeaturePopups(*this, features);
}

void RegisterFeaturePopups(core::PopupLoader& loader,
                           const std::vector<core::IPopupRegistrations*>& features) {
    // Walks backwards: for features {scene, entry}, the entry's popups are registered first and
    // the scene's last. An empty list adds nothing; the pointers are used unchecked, so none may
    // be null.
    for (auto feature = features.rbegin(); feature != features.rend(); ++feature)
        (*feature)->RegisterPopups(loader);
}

}  // namespace game
