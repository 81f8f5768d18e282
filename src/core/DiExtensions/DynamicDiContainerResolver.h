#pragma once

// The stack of active containers, and injecting objects made at run time from the innermost one.

#include "core/DiExtensions/AppStateHandler.h"
#include "engine/di/Container.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe.hpp>

#include <vector>

namespace core {

/// The stack of active containers: project, entry scene, current scene. Objects made at run time
/// (popup views, presenters) are made in the innermost one, so they receive that scene's services.
///
/// A context leaving takes its own container off the stack, wherever it stands, and a container
/// that has ended is never handed out: after a restart the stack is project, entry, scene again,
/// whatever order the old contexts end in.
class DynamicDiContainerResolver final : public engine::IInitializable,
                                         public engine::IDisposable,
                                         public IRestartable {
public:
    explicit DynamicDiContainerResolver(IAppStateHandler& appState) : _appState(appState) {}

    void Initialize() override;
    void Dispose() override;

    void ContextEnter(engine::Container& container);
    void ContextExit(engine::Container& container);
    /// The innermost live container. Throws when there is none.
    engine::Container& GetContainer();
    std::size_t Depth() const;

    void OnAppRestart() override;

private:
    IAppStateHandler& _appState;
    std::vector<engine::Container*> _containers;
    engine::Container* _project = nullptr;

    BOOST_DESCRIBE_CLASS(DynamicDiContainerResolver,
                         (engine::IInitializable, engine::IDisposable, IRestartable), (), (), ())
};

/// Puts its context's container on the stack when the context initialises and takes it off when the
/// context is disposed. Each context binds one.
class DynamicDiContainerInjector final : public engine::IInitializable, public engine::IDisposable {
public:
    DynamicDiContainerInjector(engine::Container& container, DynamicDiContainerResolver& resolver)
        : _container(container), _resolver(resolver) {}

    void Initialize() override { _resolver.ContextEnter(_container); }
    void Dispose() override { _resolver.ContextExit(_container); }

private:
    engine::Container& _container;
    DynamicDiContainerResolver& _resolver;

    BOOST_DESCRIBE_CLASS(DynamicDiContainerInjector, (engine::IInitializable, engine::IDisposable), (), (),
                         ())
};

/// A service of type T resolved late, from the innermost container at the first read, and kept.
template <typename T>
class DynamicLazyInject {
public:
    explicit DynamicLazyInject(DynamicDiContainerResolver& resolver) : _resolver(resolver) {}

    T& Value() {
        if (!_value) _value = &_resolver.GetContainer().Resolve<T>();
        return *_value;
    }

private:
    DynamicDiContainerResolver& _resolver;
    T* _value = nullptr;
};

/// Makes `DynamicLazyInject`s over the one resolver.
class DynamicLazyInjectFactory final {
public:
    explicit DynamicLazyInjectFactory(DynamicDiContainerResolver& resolver) : _resolver(resolver) {}

    template <typename T>
    DynamicLazyInject<T> Create() const {
        return DynamicLazyInject<T>(_resolver);
    }

private:
    DynamicDiContainerResolver& _resolver;
};

/// Binds the container stack and the project context's injector.
struct DynamicLazyInjectInstaller {
    void Install(engine::Container& container);
};

}  // namespace core
