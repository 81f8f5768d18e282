/*
 * Builds popup views and presenters with the container the resolver gives at the time of each
 * call, so no container is kept between popups. A view is instantiated from its template with that
 * container injecting the object, while a presenter comes from the function stored in the popup's
 * definition.
 */
#include "core/Popups/PopupFactory.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace core {

PopupFactory::PopupFactory(DynamicDiContainerResolver& resolver, engine::World& world)
    : _resolver(resolver), _world(world) {}

Popup* PopupFactory::Create(std::string_view templateName, engine::GameObject* root) {
    engine::Container& container = _resolver.GetContainer();
    auto inject = [&container](engine::GameObject& object) { container.InjectGameObject(object); };
    auto& assets = engine::resources::Current();
    engine::GameObject* made = nullptr;
    // Without a root the active scene takes the popup, and the persistent scene does when no scene
    // is active.
    if (root)
        made = &assets.Instantiate(templateName, *root, inject);
    else if (auto* scene = _world.ActiveScene())
        made = &assets.Instantiate(templateName, *scene, inject);
    else
        made = &assets.Instantiate(templateName, _world.PersistentScene(), inject);
    if (auto* popup = made->GetComponent<Popup>()) return popup;
    engine::log::Error("The template {} has no popup view on its root", templateName);
    // A template without a view is removed again, so the failed attempt leaves no object behind.
    made->Destroy();
    return nullptr;
}

IPopupLoader& PopupFactory::ResolveLoader() { return _resolver.GetContainer().Resolve<IPopupLoader>(); }

std::shared_ptr<IPopupPresenter> PresenterFactory::Create(const PopupDefinition& definition) {
    if (!definition.CreatePresenter) return nullptr;
    return definition.CreatePresenter(_resolver.GetContainer());
}

}  // namespace core
