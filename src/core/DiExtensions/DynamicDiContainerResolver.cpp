#include "core/DiExtensions/DynamicDiContainerResolver.h"

#include "engine/di/Container.h"

#include <algorithm>

namespace core {

void DynamicDiContainerResolver::Push(engine::Container& container) { _containers.push_back(&container); }

void DynamicDiContainerResolver::Remove(engine::Container& container) { std::erase(_containers, &container); }

engine::Container& DynamicDiContainerResolver::GetContainer() const {
    for (auto at = _containers.rbegin(); at != _containers.rend(); ++at)
        if (!(*at)->Disposed()) return **at;
    throw engine::ResolveError("no container is in use: no context has initialised yet");
}

bool DynamicDiContainerResolver::Empty() const {
    return std::ranges::none_of(_containers, [](engine::Container* container) { return !container->Disposed(); });
}

}  // namespace core
