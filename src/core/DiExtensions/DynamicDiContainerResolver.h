#pragma once

#include <vector>

namespace engine {
class Container;
}

namespace core {

/// The stack of the containers in use: project, entry scene, current scene. Whatever is made at
/// run time (a popup view, a presenter) is made by the innermost one, so it receives the services
/// of the scene on show. Each context pushes its container when it initialises and pops it when
/// it ends.
class DynamicDiContainerResolver {
public:
    void Push(engine::Container& container);
    /// Removes `container` wherever it is in the stack.
    void Remove(engine::Container& container);
    /// The innermost container that has not ended. Throws `engine::ResolveError` when there is none.
    engine::Container& GetContainer() const;
    bool Empty() const;

private:
    std::vector<engine::Container*> _containers;
};

}  // namespace core
