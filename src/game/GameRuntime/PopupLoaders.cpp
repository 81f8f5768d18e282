#include "game/GameRuntime/PopupLoaders.h"

#include "core/Analytics/AnalyticsService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/di/Container.h"
#include "game/GameSettings/GameSettingsPopupView.h"
#include "game/GameSettings/IGameSettingsRepository.h"
#include "game/MainMenu/MainMenuPopupView.h"
#include "game/Upgrades/PermanentUpgradesPopupView.h"
#include "game/Upgrades/UpgradesViewConfig.h"

namespace game {

core::PopupLoader* EnclosingPopupLoader(engine::Container& container) {
    // The container's own loader is the one being made; the parent's chain holds the enclosing one.
    return container.Parent() ? container.Parent()->TryResolve<core::PopupLoader>() : nullptr;
}

ProjectContextPopupLoader::ProjectContextPopupLoader() : PopupLoader(nullptr) {
    Register<core::AnalyticsConsentPopupView>(core::PopupName::AnalyticsConsent);
}

MainMenuContextPopupLoader::MainMenuContextPopupLoader(engine::Container& container)
    : PopupLoader(EnclosingPopupLoader(container)) {
    Register<MainMenuPopupView>(core::PopupName::MainMenu);
    Register<GameSettingsPopupPresenter, GameSettingsPopupView>(core::PopupName::GameSettings);
    Register<PermanentUpgradesPopupPresenter, PermanentUpgradesPopupView>(core::PopupName::PermanentUpgrades);
}

CampaignContextPopupLoader::CampaignContextPopupLoader(engine::Container& container)
    : PopupLoader(EnclosingPopupLoader(container)) {
    Register<GameSettingsPopupPresenter, GameSettingsPopupView>(core::PopupName::GameSettings);
}

}  // namespace game
