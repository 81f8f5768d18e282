/*
 * Resolves requests by type and identifier through a chain of containers, makes bound objects on
 * first use and runs their lifecycle calls. Bindings are added only while installing; Initialize
 * then builds what is non-lazy or has a lifecycle, and fills the lists that Tick and LateTick
 * walk. `_created` records the order in which objects became available, and Dispose and
 * FreeWhenIdle walk it backwards, so an object goes before the ones made for its construction.
 * `_running` counts the lifecycle calls in progress and holds back the freeing until they have
 * returned.
 */
#include "engine/di/Container.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace detail {

const Contract* Binding::Find(const std::type_info& type) const {
    for (const auto& contract : contracts)
        if (contract.type == type) return &contract;
    return nullptr;
}

// Follows the asker links from the last request back to the first, then prints them in reverse: if
// A asked for B and B for C, the text is "A -> B -> C". A bound type that differs from the
// requested one follows in brackets.
std::string DescribeChain(const Request& last) {
    std::vector<const Request*> steps;
    for (const Request* step = &last; step; step = step->asker) steps.push_back(step);
    std::string chain;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const Request& step = **it;
        if (!chain.empty()) chain += " -> ";
        chain += TypeName(step.type);
        if (!step.id.empty()) chain += fmt::format(" \"{}\"", step.id);
        if (step.concrete && *step.concrete != step.type)
            chain += fmt::format("[{}]", TypeName(*step.concrete));
    }
    return chain;
}

}  // namespace detail

namespace {

std::string Asked(const detail::Request& request) {
    return request.asker ? fmt::format("; asked for along {}", detail::DescribeChain(request))
                         : std::string();
}

std::string RequestName(const detail::Request& request) {
    return request.id.empty() ? TypeName(request.type)
                              : fmt::format("{} \"{}\"", TypeName(request.type), request.id);
}

// Logs an exception from one object's lifecycle call and swallows it, so that the calls on the
// remaining objects still run.
template <typename Call>
void Guarded(const std::type_info& who, std::string_view what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        log::Error("{}.{} failed: {}", TypeName(who), what, error.what());
    } catch (...) {
        log::Error("{}.{} failed with an unknown exception", TypeName(who), what);
    }
}

}  // namespace

Container::Container(Container* parent) : _parent(parent) {
    if (_parent) {
        if (_parent->Disposed()) throw ResolveError("a container cannot be made inside one that has ended");
        _parent->_children.push_back(this);
    }
    // Every container answers for itself, so that code can hold the container of its own context.
    auto& self = AddBinding(typeid(Container));
    self.contracts.push_back({typeid(Container), &detail::Upcast<Container, Container>});
    self.contractsChosen = true;
    // The owner is null because a container must not keep itself alive.
    Given(self, nullptr, this, nullptr);
}

// Children that outlive this container lose their parent pointer, so their destructors do not
// reach into a destroyed parent.
Container::~Container() {
    Dispose();
    for (auto* child : _children) child->_parent = nullptr;
    if (_parent) std::erase(_parent->_children, this);
}

void Container::SetExecutionOrder(const std::type_info& concrete, int order) {
    if (_state != State::Installing)
        throw ResolveError(
            fmt::format("the execution order of {} was set after installing", TypeName(concrete)));
    _executionOrders.emplace_back(concrete, order);
}

detail::Binding& Container::AddBinding(const std::type_info& concrete) {
    if (_state != State::Installing)
        throw ResolveError(
            fmt::format("{} was bound after its container finished installing; bind in an installer",
                        TypeName(concrete)));
    // Each binding has its own allocation, so the returned reference stays valid when the list
    // grows.
    auto& binding = *_bindings.emplace_back(std::make_unique<detail::Binding>());
    binding.sequence = _bindings.size() - 1;
    binding.concrete = &concrete;
    return binding;
}

// Marks a binding as already having its object, so Instance never constructs one. A null owner
// means that the container does not keep the object alive. A null object throws before the binding
// is changed.
void Container::Given(detail::Binding& binding, std::shared_ptr<void> owner, void* object,
                      std::shared_ptr<ObjectState> sceneObject) {
    if (!object) throw ResolveError(fmt::format("{} was given no instance", TypeName(*binding.concrete)));
    binding.create = nullptr;
    binding.cannotCreate.clear();
    binding.owner = std::move(owner);
    binding.object = object;
    binding.sceneObject = std::move(sceneObject);
    // A binding may be given an object more than once, but is listed once.
    if (std::find(_created.begin(), _created.end(), &binding) == _created.end()) _created.push_back(&binding);
}

const ResourceLoader* Container::FindResourceLoader() const {
    // The nearest loader wins: this container's own first, then its ancestors' in turn.
    for (const Container* at = this; at; at = at->_parent)
        if (at->_resourceLoader) return &at->_resourceLoader;
    return nullptr;
}

std::shared_ptr<void> Container::LoadErased(const std::type_info& type, std::string_view name) const {
    const ResourceLoader* loader = FindResourceLoader();
    if (!loader)
        throw ResolveError(
            fmt::format("no resource loader is set to load \"{}\" as {}", name, TypeName(type)));
    std::shared_ptr<void> asset = (*loader)(name, type);
    if (!asset)
        throw ResolveError(fmt::format("the resource \"{}\" did not load as {}", name, TypeName(type)));
    return asset;
}

void Container::LoadResource(detail::Binding& binding, std::string_view name) {
    binding.create = nullptr;  // if loading fails, the binding is not made some other way
    binding.cannotCreate = fmt::format("could not be loaded from the resource \"{}\"", name);
    std::shared_ptr<void> asset = LoadErased(*binding.concrete, name);
    // Read before the call below, because the move in its argument list could empty `asset` first.
    void* object = asset.get();
    Given(binding, std::move(asset), object, nullptr);
}

void Container::BindInstance(const std::type_info& type, std::shared_ptr<void> instance) {
    auto& binding = AddBinding(type);
    // The stored pointer already has the contract's type, so the cast hands it back unchanged.
    binding.contracts.push_back({type, [](void* object) { return object; }});
    binding.contractsChosen = true;
    void* object = instance.get();
    Given(binding, std::move(instance), object, nullptr);
}

void Container::CheckUsable(const detail::Request& request) const {
    if (_state == State::Disposed)
        throw ResolveError(fmt::format("asked for {} in a container that has ended{}", RequestName(request),
                                       Asked(request)));
}

// The nearest container with a match wins, so a child's binding hides its parent's, and two
// matches are an error only within the same container. With `required` false, just the missing
// binding gives null; duplicates and failed constructions still throw.
void* Container::Find(const detail::Request& request, bool required) {
    CheckUsable(request);
    for (Container* at = this; at; at = at->_parent) {
        at->CheckUsable(request);
        detail::Binding* found = nullptr;
        std::size_t count = 0;
        for (auto& binding : at->_bindings) {
            if (binding->id != request.id || !binding->Find(request.type)) continue;
            if (!found) found = binding.get();
            ++count;
        }
        if (count > 1)
            throw ResolveError(fmt::format("{} is bound {} times in one container; give them identifiers{}",
                                           RequestName(request), count, Asked(request)));
        // Called on the container that holds the binding, so the object is built and kept there,
        // even when a child was asked.
        if (found) return found->Find(request.type)->cast(at->Instance(*found, request));
    }
    if (!required) return nullptr;
    throw ResolveError(fmt::format("nothing binds {}{}", RequestName(request), Asked(request)));
}

// Unlike Find, nothing is hidden: matches from this container come first in binding order, then
// those of each ancestor. No match gives an empty list.
std::vector<void*> Container::FindAll(const detail::Request& request) {
    CheckUsable(request);
    std::vector<void*> found;
    for (Container* at = this; at; at = at->_parent) {
        at->CheckUsable(request);
        for (auto& binding : at->_bindings) {
            const detail::Contract* contract = binding->Find(request.type);
            if (!contract || binding->id != request.id) continue;
            if (binding->sceneObject && !binding->sceneObject->alive) continue;  // gone from its scene
            found.push_back(contract->cast(at->Instance(*binding, request)));
        }
    }
    return found;
}

void* Container::Instance(detail::Binding& binding, const detail::Request& request) {
    // Recorded before anything can fail, so that error texts can name the bound type.
    request.concrete = binding.concrete;
    if (!binding.object) {
        // The flag is still set when construction has led back to the same binding: A needs B and
        // B needs A gives "A -> B -> A".
        if (binding.constructing)
            throw ResolveError(fmt::format("circular dependency: {}", detail::DescribeChain(request)));
        if (!binding.create)
            throw ResolveError(
                fmt::format("{} {}{}", TypeName(*binding.concrete), binding.cannotCreate, Asked(request)));
        binding.constructing = true;
        // Clears the flag on an exception too; otherwise a later request would be reported as
        // circular.
        struct Done {
            detail::Binding& binding;
            ~Done() { binding.constructing = false; }
        } done{binding};
        std::vector<detail::Argument> arguments;
        for (auto& stored : binding.arguments) arguments.push_back({stored.type, stored.value.get()});
        std::shared_ptr<void> made;
        try {
            made = binding.create(*this, request, arguments);
        } catch (const ResolveError&) {
            // Passed on unchanged, so that the message is not wrapped again at each level of the
            // chain.
            throw;
        } catch (const std::exception& error) {
            throw ResolveError(fmt::format("constructing {} failed: {} (along {})",
                                           TypeName(*binding.concrete), error.what(),
                                           detail::DescribeChain(request)));
        }
        // Checked before the object is stored: on an unused argument the binding stays without an
        // instance.
        CheckArgumentsUsed(request, arguments);
        binding.owner = std::move(made);
        binding.object = binding.owner.get();
        // Added only after `create` returns, so dependencies built during it stand earlier in the
        // list.
        _created.push_back(&binding);
    }
    // Checked on each request, since a scene object can disappear long after it was given.
    if (binding.sceneObject && !binding.sceneObject->alive)
        throw ResolveError(fmt::format("the {} given to the container no longer exists{}",
                                       TypeName(*binding.concrete), Asked(request)));
    return binding.object;
}

void Container::CheckArgumentsUsed(const detail::Request& request,
                                   const std::vector<detail::Argument>& arguments) {
    std::string unused;
    for (const auto& argument : arguments)
        if (!argument.used) unused += (unused.empty() ? "" : ", ") + TypeName(argument.type);
    if (!unused.empty())
        throw ResolveError(fmt::format("{} takes no parameter for the argument(s) it was given: {}",
                                       TypeName(request.concrete ? *request.concrete : request.type),
                                       unused));
}

int Container::ExecutionOrder(const std::type_info& concrete) const {
    // Searched from the newest entry, so the last order set for a type wins.
    for (auto it = _executionOrders.rbegin(); it != _executionOrders.rend(); ++it)
        if (it->first == concrete) return it->second;
    return 0;
}

// Lists each existing object once, under its first matching binding, even if several bindings
// share it. Lower orders run first and equal ones keep binding order: orders 0, -10, 0 run as
// second, first, third.
std::vector<Container::Call> Container::Calls(const std::type_info& lifecycle) const {
    std::vector<Call> calls;
    std::vector<const void*> objects;
    for (const auto& binding : _bindings) {
        if (!binding->Find(lifecycle) || !binding->Exists()) continue;
        if (std::find(objects.begin(), objects.end(), binding->object) != objects.end()) continue;
        objects.push_back(binding->object);
        calls.push_back({ExecutionOrder(*binding->concrete), binding->sequence, binding.get()});
    }
    std::stable_sort(calls.begin(), calls.end(),
                     [](const Call& a, const Call& b) { return a.order < b.order; });
    return calls;
}

namespace {

/// Keeps instances alive while calls on them are running, even if the container ends meanwhile.
struct Running {
    int& depth;
    std::function<void()> whenIdle;
    Running(int& depth, std::function<void()> whenIdle) : depth(depth), whenIdle(std::move(whenIdle)) {
        ++depth;
    }
    ~Running() {
        // Only the outermost call frees. If a Tick disposes of its container, the depth is 2;
        // leaving Dispose makes it 1 and frees nothing, and leaving Tick makes it 0 and frees the
        // instances.
        if (--depth == 0) whenIdle();
    }
};

}  // namespace

void Container::Initialize() {
    if (_state != State::Installing)
        throw ResolveError(Disposed() ? "a container that has ended cannot be initialised"
                                      : "a container is initialised once");
    // Set before anything is built, so a constructor that tries to add a binding gets an error.
    _state = State::Running;
    Running running(_running, [this] { FreeWhenIdle(); });

    // Checks all bindings first, so one that has neither an object nor a way to make it stops the
    // start before anything is constructed.
    for (auto& binding : _bindings)
        if (!binding->object && !binding->create)
            throw ResolveError(fmt::format("{} {}", TypeName(*binding->concrete), binding->cannotCreate));

    auto hasLifecycle = [](const detail::Binding& binding) {
        return binding.Find(typeid(IInitializable)) || binding.Find(typeid(ITickable)) ||
               binding.Find(typeid(ILateTickable)) || binding.Find(typeid(IDisposable));
    };
    // Bindings are not added from here on, so the loops may hold references into the list.
    for (auto& binding : _bindings) {
        // Objects with a lifecycle must exist now, because Calls lists only existing ones. The
        // others wait until they are first requested.
        if (!binding->nonLazy && !hasLifecycle(*binding)) continue;
        detail::Request request{nullptr, *binding->concrete};
        Instance(*binding, request);
    }

    auto initializables = Calls(typeid(IInitializable));
    _tickables = Calls(typeid(ITickable));
    _lateTickables = Calls(typeid(ILateTickable));
    for (const auto& call : initializables) {
        // An Initialize may end the container; the rest are then skipped.
        if (_state != State::Running) break;
        if (auto* target = call.binding->As<IInitializable>())
            Guarded(*call.binding->concrete, "Initialize", [&] { target->Initialize(); });
    }
}

void Container::Tick() {
    if (_state != State::Running) return;
    Running running(_running, [this] { FreeWhenIdle(); });
    // Size and state are read again on each turn, because a Tick may dispose of the container,
    // which clears this list.
    for (std::size_t i = 0; i < _tickables.size() && _state == State::Running; ++i) {
        auto* binding = _tickables[i].binding;
        if (auto* target = binding->As<ITickable>())
            Guarded(*binding->concrete, "Tick", [&] { target->Tick(); });
    }
}

void Container::LateTick() {
    if (_state != State::Running) return;
    Running running(_running, [this] { FreeWhenIdle(); });
    for (std::size_t i = 0; i < _lateTickables.size() && _state == State::Running; ++i) {
        auto* binding = _lateTickables[i].binding;
        if (auto* target = binding->As<ILateTickable>())
            Guarded(*binding->concrete, "LateTick", [&] { target->LateTick(); });
    }
}

void Container::Dispose() {
    if (_state == State::Disposed) return;
    // Set first, so that a nested Dispose returns at once and lookups made during disposal throw.
    _state = State::Disposed;
    Running running(_running, [this] { FreeWhenIdle(); });

    auto children = _children;
    // Children end before this container's own objects, which they may still be using, and the
    // newest child goes first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Dispose();

    _tickables.clear();
    _lateTickables.clear();
    std::vector<const void*> disposed;
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
        detail::Binding& binding = **it;
        auto* target = binding.As<IDisposable>();
        // An object reachable through several bindings is disposed of once.
        if (!target || std::find(disposed.begin(), disposed.end(), binding.object) != disposed.end())
            continue;
        disposed.push_back(binding.object);
        Guarded(*binding.concrete, "Dispose", [&] { target->Dispose(); });
    }
}

// Runs whenever the depth returns to zero, but acts just once, and only after Dispose.
void Container::FreeWhenIdle() {
    if (_running > 0 || _freed || _state != State::Disposed) return;
    _freed = true;
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
        // The binding forgets the object before the owner lets go, so it holds no pointer to an
        // object under destruction. Releasing one at a time keeps the order latest first.
        std::shared_ptr<void> owner = std::move((*it)->owner);
        (*it)->object = nullptr;
        owner.reset();
    }
    _created.clear();
}

}  // namespace engine
