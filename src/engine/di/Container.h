#pragma once

// The dependency container: bindings, their scopes, and resolving with a readable chain on failure.

#include "engine/di/Injection.h"
#include "engine/di/Interfaces.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/TypeName.h"
#include "engine/scene/Object.h"

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

/// A binding that is missing, circular, ambiguous or cannot be made, or a container used after it
/// ended. The message names the chain of types that asked, first asker first.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Loads an asset by its resource name as an object of exactly `type`, or throws. The asset layer
/// provides it; the container keeps what it returns for as long as the binding lives.
using ResourceLoader =
    std::function<std::shared_ptr<void>(std::string_view name, const std::type_info& type)>;

namespace detail {

struct Contract {
    std::type_index type;
    void* (*cast)(void*);
};

struct Binding {
    using Creator = std::shared_ptr<void> (*)(Container&, const Request&, std::vector<Argument>&);

    std::size_t sequence = 0;
    const std::type_info* concrete = nullptr;
    std::vector<Contract> contracts;
    bool contractsChosen = false;
    std::string id;
    bool nonLazy = false;
    bool constructing = false;
    Creator create = nullptr;
    std::string cannotCreate;  // why the container cannot make it itself
    std::vector<StoredArgument> arguments;
    std::shared_ptr<void> owner;               // keeps the instance alive (empty for a given reference)
    void* object = nullptr;                    // the instance, as its concrete type
    std::shared_ptr<ObjectState> sceneObject;  // set when the instance is a scene object the scene owns

    bool Exists() const { return object && (!sceneObject || sceneObject->alive); }
    const Contract* Find(const std::type_info& type) const;
    template <typename T>
    T* As() const {
        auto* contract = Find(typeid(T));
        return contract && Exists() ? static_cast<T*>(contract->cast(object)) : nullptr;
    }
};

template <typename C, typename B>
void* Upcast(void* object) {
    return static_cast<B*>(static_cast<C*>(object));
}

template <typename C>
std::shared_ptr<void> Create(Container& container, const Request& request, std::vector<Argument>& arguments);

}  // namespace detail

template <typename C>
class BindingBuilder;

/// The dependency-injection container of a context: what the context's installers bound, the
/// instances made from that, and the calls the context makes on them.
///
/// An installer reads like a list:
///
///     container.Bind<PauseService>().InterfacesAndSelf().AsSingle();
///     container.Bind<HapticsService>().InterfacesAndSelf().AsSingle().NonLazy();
///     container.Bind<MaxAdsMediationService>().InterfacesAndSelf().AsSingle().WithArguments(AndroidADUnitId);
///     container.Bind<UnlockConfigWrapper>().Self().WithId(name).WithArguments(config);
///     container.Bind<HapticsConfig>().Under<IHapticsConfig>().FromResource("HapticsConfig-Android");
///     container.Bind<CampaignContextPopupLoader>().InterfacesAndSelf().Under<PopupLoader>().AsSingle();
///     container.BindFactory<TutorialCanvasView&(TutorialType), TutorialCanvasViewFactory>();
///     container.SetExecutionOrder<SaveGameService>(-15);
///
/// Each binding makes at most one instance, at the first request (or while the context is built
/// for `NonLazy()` and for classes bound under a lifecycle interface). A request is answered by
/// the nearest container that binds the type: this one, then its parent, and so on; an instance
/// is made in the container that holds its binding, from that container's view.
///
/// The container owns what it makes. `Dispose()` ends its child containers first, then calls
/// `IDisposable::Dispose` in reverse order of creation, then frees the instances in the same
/// order. A container that has ended refuses every request with a `ResolveError`.
///
/// Main thread only.
class Container {
public:
    explicit Container(Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return _parent; }

    // Installing

    /// Starts a binding of the concrete class C. With no contract named it is bound under C alone.
    template <typename C>
    BindingBuilder<C> Bind();

    /// Binds `Impl` under `IFactory<Signature>` and under its own type, as a single instance.
    template <typename Signature, typename Impl>
    BindingBuilder<Impl> BindFactory();

    /// Runs a plain installer: a class with `void Install(engine::Container&)`.
    template <typename Installer>
    void Install() {
        Installer installer;
        installer.Install(*this);
    }

    /// Initialise and tick calls on instances of C run at `order` (ascending; 0 unless set).
    template <typename C>
    void SetExecutionOrder(int order) {
        SetExecutionOrder(typeid(C), order);
    }
    void SetExecutionOrder(const std::type_info& concrete, int order);

    /// How `FromResource` loads assets. A child container uses its parent's unless it has its own.
    void SetResourceLoader(ResourceLoader loader) { _resourceLoader = std::move(loader); }
    /// The asset of this resource name, through the resource loader: for an installer that hands
    /// an asset to a constructor (`WithArguments(container.Load<UnlockConfig>(name))`).
    template <typename T>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), name));
    }
    /// Binds an object under its own run-time type only, as an instance (a list of assets of
    /// different types set by a designer, say).
    void BindInstance(const std::type_info& type, std::shared_ptr<void> instance);

    // Resolving

    /// The one instance bound under T (and `id`, when given). Throws `ResolveError` when none or
    /// several are bound.
    template <typename T>
    T& Resolve(std::string_view id = {}) {
        detail::Request request{nullptr, typeid(T), id};
        return *static_cast<T*>(Find(request, true));
    }
    /// The same, or null when nothing binds T. Circular or failing bindings still throw.
    template <typename T>
    T* TryResolve(std::string_view id = {}) {
        detail::Request request{nullptr, typeid(T), id};
        return static_cast<T*>(Find(request, false));
    }
    /// Every instance bound under T here and in the enclosing containers, nearest first.
    template <typename T>
    std::vector<T*> ResolveAll() {
        detail::Request request{nullptr, typeid(T)};
        return Cast<T>(FindAll(request));
    }

    /// A new T, not bound and not owned by the container: its constructor is filled from `arguments`
    /// (taken by reference, by type) and from the container.
    template <typename T, typename... Args>
    std::unique_ptr<T> Instantiate(Args&&... arguments);

    /// Fills the component's `Construct` method when it has one (see `Injectable`).
    void Inject(Component& component);
    /// Injects every component of the object and of its descendants, inactive ones included.
    void InjectGameObject(GameObject& object);
    /// Calls `target.Construct(...)` with its parameters filled.
    template <typename T>
    void CallConstruct(T& target);

    // Lifecycle

    /// Ends installing: makes the non-lazy instances and those bound under a lifecycle interface,
    /// then calls `IInitializable::Initialize` in execution order. A binding that cannot be made
    /// throws here, with its chain.
    void Initialize();
    void Tick();
    void LateTick();
    void Dispose();

    bool Initialized() const { return _state != State::Installing; }
    bool Disposed() const { return _state == State::Disposed; }

private:
    template <typename C>
    friend class BindingBuilder;
    template <typename Owner>
    friend class detail::Slot;

    enum class State { Installing, Running, Disposed };
    struct Call {
        int order;
        std::size_t sequence;
        detail::Binding* binding;
    };

    detail::Binding& AddBinding(const std::type_info& concrete);
    void Given(detail::Binding& binding, std::shared_ptr<void> owner, void* object,
               std::shared_ptr<ObjectState> sceneObject);
    void LoadResource(detail::Binding& binding, std::string_view name);
    std::shared_ptr<void> LoadErased(const std::type_info& type, std::string_view name) const;
    const ResourceLoader* FindResourceLoader() const;

    void CheckUsable(const detail::Request& request) const;
    void* Find(const detail::Request& request, bool required);
    std::vector<void*> FindAll(const detail::Request& request);
    void* Instance(detail::Binding& binding, const detail::Request& request);
    static void CheckArgumentsUsed(const detail::Request& request,
                                   const std::vector<detail::Argument>& arguments);
    int ExecutionOrder(const std::type_info& concrete) const;
    std::vector<Call> Calls(const std::type_info& lifecycle) const;
    void RunCalls(const std::vector<Call>& calls, std::string_view what);
    void FreeWhenIdle();

    template <typename T>
    static std::vector<T*> Cast(const std::vector<void*>& found) {
        std::vector<T*> typed;
        typed.reserve(found.size());
        for (void* object : found) typed.push_back(static_cast<T*>(object));
        return typed;
    }

    Container* _parent;
    std::vector<Container*> _children;
    std::vector<std::unique_ptr<detail::Binding>> _bindings;
    std::vector<detail::Binding*> _created;  // in order of creation
    std::vector<std::pair<std::type_index, int>> _executionOrders;
    ResourceLoader _resourceLoader;
    std::vector<Call> _tickables, _lateTickables;
    State _state = State::Installing;
    int _running = 0;  // calls in progress on the instances; freeing waits for them
    bool _freed = false;
};

/// The installer's view of one binding. Every call returns the builder, so a binding reads as one line.
template <typename C>
class BindingBuilder {
public:
    BindingBuilder(Container& container, detail::Binding& binding)
        : _container(container), _binding(binding) {}

    /// Under every interface the class lists in its `BOOST_DESCRIBE_CLASS` (see Interfaces.h).
    BindingBuilder& Interfaces() {
        static_assert(
            detail::IsDescribed<C>,
            "Interfaces() needs the class's interfaces: add BOOST_DESCRIBE_CLASS(C, (interfaces...), "
            "(), (), ()) to it");
        static_assert(
            detail::ListsItsLifecycle<C>,
            "the class derives from a lifecycle interface (IInitializable, ITickable, ILateTickable, "
            "IDisposable) that its BOOST_DESCRIBE_CLASS does not list, so its calls would be lost");
        Choose();
        boost::mp11::mp_for_each<boost::mp11::mp_transform<std::type_identity, detail::AllInterfacesOf<C>>>(
            [this](auto interface) { Add<typename decltype(interface)::type>(); });
        return *this;
    }
    /// Under its interfaces and its own type.
    BindingBuilder& InterfacesAndSelf() {
        Interfaces();
        return Self();
    }
    /// Under its own type only; the context then makes none of the lifecycle calls on it.
    BindingBuilder& Self() {
        Choose();
        Add<C>();
        return *this;
    }
    /// Also under a base type of the class's own choosing (an abstract base class, say).
    template <typename Base>
    BindingBuilder& Under() {
        static_assert(std::is_base_of_v<Base, C> || std::is_same_v<Base, C>,
                      "Under<Base>() needs a base of the class");
        Choose();
        Add<Base>();
        return *this;
    }

    /// One instance for the container, made at the first request. This is what every binding does;
    /// saying it keeps installers readable.
    BindingBuilder& AsSingle() { return *this; }
    /// Made while the context is built rather than at the first request.
    BindingBuilder& NonLazy() {
        _binding.nonLazy = true;
        return *this;
    }
    /// Found only by requests for this identifier (`Resolve<T>(id)`, `Named<T, "id">`).
    BindingBuilder& WithId(std::string id) {
        _binding.id = std::move(id);
        return *this;
    }
    /// Values for constructor parameters of their types, kept until the instance is made. Text
    /// literals are kept as `std::string`.
    template <typename... Args>
    BindingBuilder& WithArguments(Args&&... arguments) {
        (_binding.arguments.push_back(detail::Store(std::forward<Args>(arguments))), ...);
        return *this;
    }
    /// This object, unchanged and not owned. A scene component may be given: when it has gone,
    /// requests for it fail with an error instead of reaching a dead object.
    BindingBuilder& FromInstance(C& instance) {
        std::shared_ptr<ObjectState> sceneObject;
        if constexpr (std::is_base_of_v<Object, C>) sceneObject = instance.State();
        _container.Given(_binding, nullptr, &instance, std::move(sceneObject));
        return *this;
    }
    /// This object, shared with whoever else holds it.
    BindingBuilder& FromInstance(std::shared_ptr<C> instance) {
        void* object = instance.get();
        _container.Given(_binding, std::move(instance), object, nullptr);
        return *this;
    }
    /// The asset of this resource name, loaded now through the container's resource loader.
    BindingBuilder& FromResource(std::string_view name) {
        _container.LoadResource(_binding, name);
        return *this;
    }

private:
    void Choose() {
        if (_binding.contractsChosen) return;
        _binding.contracts.clear();  // the first contract named replaces the default, C itself
        _binding.contractsChosen = true;
    }
    template <typename B>
    void Add() {
        if (!_binding.Find(typeid(B))) _binding.contracts.push_back({typeid(B), &detail::Upcast<C, B>});
    }

    Container& _container;
    detail::Binding& _binding;
};

namespace detail {

/// Converts into whatever parameter a constructor or `Construct` method has, by resolving it.
template <typename Owner>
class Slot {
public:
    Slot(Container& container, const Request& asker, std::vector<Argument>* arguments)
        : _container(container), _asker(asker), _arguments(arguments) {}

    template <typename U>
    requires(!std::is_same_v<std::remove_cv_t<U>, Owner>) operator U&() const {
        return Fill<std::remove_cv_t<U>>();
    }

private:
    template <typename V>
    V& Fill() const {
        if (V* given = Given<V>()) return *given;
        if constexpr (IsPointerList<V>::value) {
            using Element = typename IsPointerList<V>::Element;
            Request request{&_asker, typeid(std::remove_cv_t<Element>)};
            _held = Container::Cast<Element>(_container.FindAll(request));
        } else if constexpr (std::is_pointer_v<V>) {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<V>>;
            Request request{&_asker, typeid(Pointee)};
            _held = V(static_cast<Pointee*>(_container.Find(request, false)));
        } else if constexpr (IsNamed<V>::value) {
            using Target = std::remove_cvref_t<decltype(std::declval<V>().Get())>;
            Request request{&_asker, typeid(Target), V::id};
            _held = V(*static_cast<Target*>(_container.Find(request, true)));
        } else {
            Request request{&_asker, typeid(V)};
            return *static_cast<V*>(_container.Find(request, true));
        }
        return *std::any_cast<V>(&_held);
    }

    template <typename V>
    V* Given() const {
        if (!_arguments) return nullptr;
        for (auto& argument : *_arguments) {
            if (argument.used) continue;
            if (argument.type == typeid(V)) {
                argument.used = true;
                return static_cast<V*>(argument.value);
            }
            if (argument.type == typeid(std::shared_ptr<V>)) {  // a shared asset fills a reference to it
                argument.used = true;
                return static_cast<std::shared_ptr<V>*>(argument.value)->get();
            }
            if constexpr (std::is_same_v<V, std::string_view>) {
                if (argument.type == typeid(std::string)) {
                    argument.used = true;
                    _held = std::string_view(*static_cast<std::string*>(argument.value));
                    return std::any_cast<std::string_view>(&_held);
                }
            }
        }
        return nullptr;
    }

    Container& _container;
    const Request& _asker;
    std::vector<Argument>* _arguments;
    mutable std::any _held;  // pointers, lists and named references live here until the call ends
};

/// Calls `target.Construct` from its constructor, so that braces can order the parameters.
template <typename T, typename... P>
struct ConstructCall {
    ConstructCall(T& target, P... values) { target.Construct(std::forward<P>(values)...); }
};

template <typename C, std::size_t... I>
C* Construct(Container& container, const Request& request, std::vector<Argument>* arguments,
             std::index_sequence<I...>) {
    if constexpr (sizeof...(I) == 0)
        return new C();
    else  // Braces make the parameters resolve left to right.
        return new C{(static_cast<void>(I), Slot<C>(container, request, arguments))...};
}

template <typename C>
std::shared_ptr<void> Create(Container& container, const Request& request, std::vector<Argument>& arguments) {
    return std::shared_ptr<C>(
        Construct<C>(container, request, &arguments, std::make_index_sequence<Arity<C>()>{}));
}

}  // namespace detail

template <typename C>
BindingBuilder<C> Container::Bind() {
    static_assert(std::is_class_v<C>, "the container binds classes");
    auto& binding = AddBinding(typeid(C));
    binding.contracts.push_back({typeid(C), &detail::Upcast<C, C>});
    if constexpr (std::is_base_of_v<Object, C>)
        binding.cannotCreate = "is a scene object: give the one in the scene with FromInstance";
    else if constexpr (detail::Constructible<C>)
        binding.create = &detail::Create<C>;
    else
        binding.cannotCreate =
            "has no public constructor the container can fill: give an instance, or check its parameters";
    return BindingBuilder<C>(*this, binding);
}

template <typename Signature, typename Impl>
BindingBuilder<Impl> Container::BindFactory() {
    static_assert(std::is_base_of_v<IFactory<Signature>, Impl>,
                  "a factory class implements IFactory<Signature>");
    auto builder = Bind<Impl>();
    builder.Self().template Under<IFactory<Signature>>().AsSingle();
    return builder;
}

template <typename T, typename... Args>
std::unique_ptr<T> Container::Instantiate(Args&&... arguments) {
    static_assert(detail::Constructible<T>, "Instantiate<T>() needs a constructor the container can fill");
    detail::Request request{nullptr, typeid(T)};
    request.concrete = &typeid(T);
    CheckUsable(request);
    std::vector<std::string> texts;  // text literals become strings, as in WithArguments
    texts.reserve(sizeof...(Args));
    std::vector<detail::Argument> given;
    auto refer = [&]<typename A>(A&& argument) {
        using Stored = detail::StoredType<A>;
        if constexpr (std::is_same_v<Stored, std::decay_t<A>>)
            given.push_back({typeid(Stored), const_cast<Stored*>(&argument)});
        else
            given.push_back({typeid(std::string), &texts.emplace_back(argument)});
    };
    (refer(std::forward<Args>(arguments)), ...);
    static_cast<void>(refer);
    std::unique_ptr<T> made(
        detail::Construct<T>(*this, request, &given, std::make_index_sequence<detail::Arity<T>()>{}));
    CheckArgumentsUsed(request, given);
    return made;
}

template <typename T>
void Container::CallConstruct(T& target) {
    if constexpr (detail::HasConstruct<T>) {
        using Parameters = typename detail::MethodTraits<decltype(&T::Construct)>::Arguments;
        detail::Request request{nullptr, typeid(T)};
        request.concrete = &typeid(T);
        CheckUsable(request);
        [&]<typename... P>(std::type_identity<std::tuple<P...>>) {
            detail::ConstructCall<T, P...>{target, (static_cast<void>(std::type_identity<P>{}),
                                                    detail::Slot<T>(*this, request, nullptr))...};
        }(std::type_identity<Parameters>{});
    }
}

template <typename Self>
void Injectable<Self>::InjectFrom(Container& container) {
    if (_injected) return;
    container.CallConstruct(static_cast<Self&>(*this));
    _injected = true;
}

}  // namespace engine
