#include "game/GameRuntime/PopupLoaders.h"

#include "core/Analytics/AnalyticsService.h"
#include "engine/di/Container.h"

namespace game {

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
    for (const auto* feature : features) feature->RegisterPopups(*this);
}

CampaignContextPopupLoader::CampaignContextPopupLoader(engine::Container& container)
    : PopupLoader(EnclosingPopupLoader(container)) {}

}  // namespace game
