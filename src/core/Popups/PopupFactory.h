#pragma once

// Making popup views and presenters inside the innermost container.

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/Popups/Popup.h"
#include "core/Popups/PopupLoader.h"

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace core {

/// Makes popup views from their templates inside the innermost container, so that a popup shown
/// in the game scene receives the game scene's services.
class PopupFactory {
public:
    PopupFactory(DynamicDiContainerResolver& resolver, engine::World& world);

    /// Builds the template under `root`, or as a new root of the active scene when there is none.
    /// Null, with the error logged, when the template has no `Popup` component.
    Popup* Create(std::string_view templateName, engine::GameObject* root);
    /// The popup registry the innermost container sees.
    IPopupLoader& ResolveLoader();

private:
    DynamicDiContainerResolver& _resolver;
    engine::World& _world;
};

/// Makes presenters inside the innermost container.
class PresenterFactory {
public:
    explicit PresenterFactory(DynamicDiContainerResolver& resolver) : _resolver(resolver) {}

    std::shared_ptr<IPopupPresenter> Create(const PopupDefinition& definition);

private:
    DynamicDiContainerResolver& _resolver;
};

}  // namespace core
