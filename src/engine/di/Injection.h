#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

/// What a constructor or a `Construct` method may ask for, and how the container reads it.
///
/// A class states what it needs once, in its constructor's parameters; the container fills them:
///
///     PauseService(IPauseEvents& events, ITimeProvider& time);       // bound services
///     PopupService(IAppStateHandler* handler);                        // optional: null when unbound
///     AppStateHandler(std::vector<IPausable*> pausables);             // every binding, possibly none
///     UnlockView(engine::Named<UnlockConfigWrapper, "InstantCashAdUnlockConfig"> unlock);  // by identifier
///     MaxAdsMediationService(IAdsEvents& events, std::string unitId); // given with WithArguments
///
/// A parameter whose type matches an argument given to the binding (`WithArguments`) or to
/// `Instantiate` takes that argument, in order among arguments of the same type (a
/// `std::shared_ptr<T>` argument also fills a `T&` parameter); every other
/// parameter is resolved from the container. The container calls the constructor with the fewest
/// parameters it can fill, so a class keeps to one constructor.
namespace engine {

class Container;

/// A compile-time text, so an identifier can be part of a parameter's type.
template <std::size_t N>
struct FixedString {
    char text[N]{};
    constexpr FixedString(const char (&value)[N]) { std::copy_n(value, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

/// A service bound under an identifier (`WithId`). Behaves like a reference to it.
template <typename T, FixedString Id>
class Named {
public:
    static constexpr std::string_view id = Id.View();

    explicit Named(T& value) : _value(&value) {}
    T& Get() const { return *_value; }
    T& operator*() const { return *_value; }
    T* operator->() const { return _value; }
    operator T&() const { return *_value; }

private:
    T* _value;
};

/// A factory of `Result` from `Args`, implemented by a class the installer names
/// (`Container::BindFactory`). Whoever creates things at run time asks for this interface.
template <typename Signature>
class IFactory;

template <typename Result, typename... Args>
class IFactory<Result(Args...)> {
public:
    virtual ~IFactory() = default;
    virtual Result Create(Args... args) = 0;
};

/// A component that receives services through its `Construct` method when its object is injected
/// (a scene's objects when its context is built, a template's copy before it wakes):
///
///     class PopupHolder final : public engine::Component, public engine::Injectable<PopupHolder> {
///     public:
///         void Construct(IPopupService& popups);
///     };
///
/// Each component is injected at most once; later calls do nothing.
class IInjectable {
public:
    virtual void InjectFrom(Container& container) = 0;
    bool Injected() const { return _injected; }

protected:
    ~IInjectable() = default;
    bool _injected = false;
};

template <typename Self>
class Injectable : public IInjectable {
public:
    void InjectFrom(Container& container) final;
};

namespace detail {

template <typename T>
struct IsNamed : std::false_type {};
template <typename T, FixedString Id>
struct IsNamed<Named<T, Id>> : std::true_type {};

template <typename T>
struct IsPointerList : std::false_type {};
template <typename T>
struct IsPointerList<std::vector<T*>> : std::true_type {
    using Element = T;
};

template <typename Owner>
class Slot;

/// One step of a resolution: the type asked for, and the one that answered. Steps link to the
/// step that asked, so an error can name the whole chain.
struct Request {
    const Request* asker;
    const std::type_info& type;
    std::string_view id = {};
    mutable const std::type_info* concrete = nullptr;
};

/// "PauseService -> IPauseEvents[PauseEvents] -> ..." from the first asker to `last`.
std::string DescribeChain(const Request& last);

/// An argument a constructor may take in place of a service.
struct Argument {
    std::type_index type;
    void* value;
    bool used = false;
};

/// An argument kept by a binding until its instance is made.
struct StoredArgument {
    std::type_index type;
    std::shared_ptr<void> value;
};

template <typename A>
using StoredType = std::conditional_t<std::is_convertible_v<A, std::string_view> &&
                                          !std::is_same_v<std::decay_t<A>, std::string_view>,
                                      std::string, std::decay_t<A>>;

template <typename A>
StoredArgument Store(A&& argument) {
    using Stored = StoredType<A>;
    return {typeid(Stored), std::make_shared<Stored>(std::forward<A>(argument))};
}

/// Stands for any parameter while the container finds out how many a constructor has.
template <typename Owner>
struct Probe {
    template <typename U>
    requires(!std::is_same_v<std::remove_cv_t<U>, Owner>) operator U&() const;
};
template <typename Owner, std::size_t>
using ProbeAt = Probe<Owner>;

inline constexpr std::size_t MaxParameters = 12;
inline constexpr std::size_t NoConstructor = MaxParameters + 1;

template <typename C, std::size_t... I>
constexpr bool ConstructibleFrom(std::index_sequence<I...>) {
    return std::is_constructible_v<C, ProbeAt<C, I>...>;
}

template <typename C, std::size_t N = 0>
constexpr std::size_t Arity() {
    if constexpr (N > MaxParameters || std::is_abstract_v<C>)
        return NoConstructor;
    else if constexpr (ConstructibleFrom<C>(std::make_index_sequence<N>{}))
        return N;
    else
        return Arity<C, N + 1>();
}

template <typename C>
concept Constructible = std::is_class_v<C> && Arity<C>()
!= NoConstructor;

template <typename Method>
struct MethodTraits;
template <typename Class, typename... Parameters>
struct MethodTraits<void (Class::*)(Parameters...)> {
    using Arguments = std::tuple<Parameters...>;
};
template <typename Class, typename... Parameters>
struct MethodTraits<void (Class::*)(Parameters...) noexcept> {
    using Arguments = std::tuple<Parameters...>;
};

template <typename T>
concept HasConstruct = requires {
    &T::Construct;
};

}  // namespace detail
}  // namespace engine
