#pragma once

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

/// The menu scene's popups, and those of the features installed there; names it lacks are looked
/// up in the enclosing contexts.
class MainMenuContextPopupLoader final : public core::PopupLoader {
public:
    MainMenuContextPopupLoader(engine::Container& container,
                               std::vector<core::IPopupRegistrations*> features);

    BOOST_DESCRIBE_CLASS(MainMenuContextPopupLoader, (core::IPopupLoader), (), (), ())
};

/// The game scene's popups.
class CampaignContextPopupLoader final : public core::PopupLoader {
public:
    explicit CampaignContextPopupLoader(engine::Container& container);

    BOOST_DESCRIBE_CLASS(CampaignContextPopupLoader, (core::IPopupLoader), (), (), ())
};

/// The loader of the nearest context around `container`, for a loader's parent.
core::PopupLoader* EnclosingPopupLoader(engine::Container& container);

}  // namespace game
