#pragma once

#include "core/Popups/PopupLoader.h"

#include <boost/describe.hpp>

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

/// The menu scene's popups; names it lacks are looked up in the enclosing contexts.
class MainMenuContextPopupLoader final : public core::PopupLoader {
public:
    explicit MainMenuContextPopupLoader(engine::Container& container);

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
