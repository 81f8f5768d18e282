#pragma once

// The popup registries of the project, menu and game contexts.

#include "core/Popups/PopupLoader.h"

#include <boost/describe.hpp>

#include <vector>

namespace engine {
class Container;
}

namespace game {

/// The popups every context can show: the analytics consent.
class ProjectContextPopupLoader final : public core::PopupLoader {
public:
    ProjectContextPopupLoader();

    BOOST_DESCRIBE_CLASS(ProjectContextPopupLoader, (core::IPopupLoader), (), (), ())
};

/// The menu scene's popups, and those of the features installed there or in the contexts around it
/// (`IPopupRegistrations`); names it lacks are looked up in the enclosing contexts' registries.
class MainMenuContextPopupLoader final : public core::PopupLoader {
public:
    MainMenuContextPopupLoader(engine::Container& container,
                               std::vector<core::IPopupRegistrations*> features);

    BOOST_DESCRIBE_CLASS(MainMenuContextPopupLoader, (core::IPopupLoader), (), (), ())
};

/// The game scene's popups, and those of the features installed there or around it, as the menu's.
class CampaignContextPopupLoader final : public core::PopupLoader {
public:
    CampaignContextPopupLoader(engine::Container& container,
                               std::vector<core::IPopupRegistrations*> features);

    BOOST_DESCRIBE_CLASS(CampaignContextPopupLoader, (core::IPopupLoader), (), (), ())
};

/// The loader of the nearest context around `container`, for a loader's parent.
core::PopupLoader* EnclosingPopupLoader(engine::Container& container);

/// Adds the popups that features bring. `features` come nearest context first, as the container
/// gives them; the farthest registers first, so a scene's own feature wins over the entry's.
void RegisterFeaturePopups(core::PopupLoader& loader,
                           const std::vector<core::IPopupRegistrations*>& features);

}  // namespace game
