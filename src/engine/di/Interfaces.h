#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Object.h"

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>
#include <boost/mp11/list.hpp>

#include <type_traits>

/// The interfaces of a class, for the container.
///
/// A class states its interfaces once, with Boost.Describe, next to its members:
///
///     class PauseService final : public IPauseService, public engine::ITickable {
///         ...
///         BOOST_DESCRIBE_CLASS(PauseService, (IPauseService, engine::ITickable), (), (), ())
///     };
///
/// `Interfaces()` binds the class under every public base listed there, and under the bases that
/// those list in turn (an interface described with its own bases brings them along). Scene object
/// types (`engine::Component` and what derives from it) are never interfaces: a component's
/// abstract base is bound by naming it with `Under<Base>()`.
namespace engine::detail {

template <typename Descriptor>
using DescribedType = typename Descriptor::type;

template <typename T>
using IsSceneObject = std::is_base_of<Object, T>;

template <typename T>
struct DirectInterfaces {
    using type = boost::mp11::mp_list<>;
};
template <typename T>
requires boost::describe::has_describe_bases<T>::value struct DirectInterfaces<T> {
    using type = boost::mp11::mp_remove_if<
        boost::mp11::mp_transform<DescribedType,
                                  boost::describe::describe_bases<T, boost::describe::mod_public>>,
        IsSceneObject>;
};

template <typename T>
struct AllInterfaces;
template <typename T>
using AllInterfacesOf = typename AllInterfaces<T>::type;

template <typename T>
struct AllInterfaces {
    using direct = typename DirectInterfaces<T>::type;
    using type = boost::mp11::mp_unique<boost::mp11::mp_append<
        direct,
        boost::mp11::mp_apply<boost::mp11::mp_append,
                              boost::mp11::mp_push_front<boost::mp11::mp_transform<AllInterfacesOf, direct>,
                                                         boost::mp11::mp_list<>>>>>;
};

template <typename T>
inline constexpr bool IsDescribed = boost::describe::has_describe_bases<T>::value;

/// True when T derives from the lifecycle interface L but does not list it: its calls would be lost.
template <typename T, typename L>
inline constexpr bool HidesLifecycle =
    std::is_base_of_v<L, T> && !boost::mp11::mp_contains<AllInterfacesOf<T>, L>::value;

template <typename T>
inline constexpr bool ListsItsLifecycle =
    !HidesLifecycle<T, IInitializable> && !HidesLifecycle<T, ITickable> &&
    !HidesLifecycle<T, ILateTickable> && !HidesLifecycle<T, IDisposable>;

}  // namespace engine::detail
