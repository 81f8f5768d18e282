/*
 * Keeps unowned pointers to the active containers, the innermost last, and hands out the last one
 * still live. Contexts push and remove their containers through the injector, and a restart cuts
 * the stack back to the project container.
 */
#include "core/DiExtensions/DynamicDiContainerResolver.h"

#include <algorithm>

namespace core {

void DynamicDiContainerResolver::Initialize() { _appState.RegisterRestartable(*this); }

void DynamicDiContainerResolver::Dispose() { _appState.UnregisterRestartable(*this); }

void DynamicDiContainerResolver::ContextEnter(engine::Container& container) {
    // The first container to enter counts as the project's, so the project context must enter
    // before any scene.
    if (!_project) _project = &container;
    _containers.push_back(&container);
}

void DynamicDiContainerResolver::ContextExit(engine::Container& container) {
    // The last entry of this container, not whatever is on top: contexts may end in any order.
    auto found = std::find(_containers.rbegin(), _containers.rend(), &container);
    // base() points one past a reverse iterator's element, hence the next(): in [A, B, A], leaving
    // A erases index 2.
    if (found != _containers.rend()) _containers.erase(std::next(found).base());
    if (_project == &container) _project = nullptr;
}

engine::Container& DynamicDiContainerResolver::GetContainer() {
    std::erase_if(_containers, [](engine::Container* container) { return container->Disposed(); });
    if (_containers.empty()) throw engine::ResolveError("no container is active");
    return *_containers.back();
}

std::size_t DynamicDiContainerResolver::Depth() const { return _containers.size(); }

void DynamicDiContainerResolver::OnAppRestart() {
    _containers.clear();
    if (_project && !_project->Disposed()) _containers.push_back(_project);
}

void DynamicLazyInjectInstaller::Install(engine::Container& container) {
    container.Bind<DynamicDiContainerResolver>().InterfacesAndSelf().AsSingle();
    container.Bind<DynamicLazyInjectFactory>().Self().AsSingle();
    container.Bind<DynamicDiContainerInjector>().Interfaces().AsSingle();
}

}  // namespace core
