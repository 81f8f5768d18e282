#include "game/GameRuntime/PopupLoaders.h"

#include "core/Analytics/AnalyticsService.h"
#include "engine/di/Container.h"
#include "game/GameplayPerks/PerkSelectionPopupPresenter.h"
#include "game/Pause/PausePopupView.h"
#include "game/ProgressionSystem/ResultPopups.h"

namespace game {

core::PopupLoader* EnclosingPopupLoader(engine::Container& container) {
    // The container's own loader is the one being made; the parent's chain holds the enclosing one.
    return container.Parent() ? container.Parent()->TryResolve<core::PopupLoader>() : nullptr;
}

ProjectContextPopupLoader::ProjectContextPopupLoader() : PopupLoader(nullptr) {
    Register<core::AnalyticsConsentPopupView>(core::PopupName::AnalyticsConsent);
}

MainMenuContextPopupLoader::MainMenuContextPopupLoader(engine::Container& container)
    : PopupLoader(EnclosingPopupLoader(container)) {}

CampaignContextPopupLoader::CampaignContextPopupLoader(engine::Container& container)
    : PopupLoader(EnclosingPopupLoader(container)) {
    Register<PausePopupView>(core::PopupName::Pause);
    Register<WinPopup>(core::PopupName::Win);
    Register<LosePopup>(core::PopupName::Lose);
    Register<PerkSelectionPopupPresenter, PerkSelectionPopupView>(core::PopupName::PerkSelection);
}

}  // namespace game
