#pragma once

// Lazy sequences and the query operations over them.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace core {

/// A required argument was missing (an empty function); `ParamName()` says which.
class MissingArgumentError : public std::invalid_argument {
public:
    explicit MissingArgumentError(std::string paramName)
        : std::invalid_argument("missing argument: " + paramName), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

/// One pass over a coroutine's `co_yield`s. Nothing runs until the first step (`begin()`); a
/// failure inside the body reaches whoever advanced it, and destroying the generator releases
/// everything the body had opened.
template <typename T>
class Generator {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr error;

        Generator get_return_object() { return Generator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <typename U>
        std::suspend_always yield_value(U&& value) {
            current.reset();
            current.emplace(std::forward<U>(value));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(Handle handle) : _handle(handle) {}
        const T& operator*() const { return *_handle.promise().current; }
        const T* operator->() const { return &*_handle.promise().current; }
        Iterator& operator++() {
            Advance(_handle);
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return !it._handle || it._handle.done();
        }

    private:
        Handle _handle;
    };

    Generator() = default;
    Generator(Generator&& other) noexcept
        : _handle(std::exchange(other._handle, nullptr)), _keepAlive(std::move(other._keepAlive)) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, nullptr);
            _keepAlive = std::move(other._keepAlive);
        }
        return *this;
    }
    ~Generator() { Destroy(); }

    /// Holds what the body refers to (the arguments of a lazy operation) for as long as it runs.
    Generator&& Keep(std::shared_ptr<const void> owner) && {
        _keepAlive = std::move(owner);
        return std::move(*this);
    }

    /// The first step: runs the body up to its first element.
    Iterator begin() {
        if (_handle && !_started) {
            _started = true;
            Advance(_handle);
        }
        return Iterator(_handle);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    explicit Generator(Handle handle) : _handle(handle) {}

    static void Advance(Handle handle) {
        handle.resume();
        if (auto error = std::exchange(handle.promise().error, nullptr)) std::rethrow_exception(error);
    }
    void Destroy() {
        if (_handle) std::exchange(_handle, nullptr).destroy();
        _keepAlive.reset();
    }

    Handle _handle;
    std::shared_ptr<const void> _keepAlive;
    bool _started = false;
};

/// A lazy sequence: it holds what it was made from, and every enumeration starts afresh from that,
/// reading its sources only as it is advanced. Copies share the recipe. A default one is empty.
template <typename T>
class Sequence : public std::ranges::view_interface<Sequence<T>> {
public:
    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<Generator<T>> run) : _run(std::move(run)) {
            if (_run) _at = _run->begin();
        }
        const T& operator*() const { return *_at; }
        const T* operator->() const { return &*_at; }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t end) {
            return !it._run || it._at == end;
        }

    private:
        std::shared_ptr<Generator<T>> _run;
        typename Generator<T>::Iterator _at;
    };

    Sequence() = default;
    explicit Sequence(std::function<Generator<T>()> start) : _start(std::move(start)) {}

    /// Starts a new enumeration.
    Iterator begin() const {
        if (!_start) return Iterator();
        return Iterator(std::make_shared<Generator<T>>(_start()));
    }
    std::default_sentinel_t end() const { return {}; }

private:
    std::function<Generator<T>()> _start;
};

namespace detail {

template <typename T>
inline constexpr bool IsFunction = false;
template <typename T>
inline constexpr bool IsFunction<std::function<T>> = true;

/// Whether an argument that could be empty (a function object, a function pointer) is missing.
template <typename T>
bool IsMissingArgument(const T& argument) {
    if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>)
        return argument == nullptr;
    else if constexpr (IsFunction<T>)
        return !argument;
    else
        return false;
}

/// Throws `MissingArgumentError` naming the argument when it is missing; lazy operations call it
/// at the first step of an enumeration, before any source is opened.
template <typename T>
void Require(const char* paramName, const T& argument) {
    if (IsMissingArgument(argument)) throw MissingArgumentError(paramName);
}

/// A lazy sequence whose enumerations each run `body(args...)` anew. The arguments are kept once,
/// shared by the copies of the sequence and by every running enumeration.
template <typename T, typename Body, typename... Args>
Sequence<T> MakeLazy(Body body, Args... args) {
    auto state = std::make_shared<std::tuple<Args...>>(std::move(args)...);
    return Sequence<T>([state, body] {
        return std::apply([&](Args&... stored) { return body(stored...); }, *state).Keep(state);
    });
}

/// Keeps a range as a lazy operation stores its source: a reference to a named container, the
/// value itself for a temporary.
template <typename R>
using Stored = std::views::all_t<R>;

}  // namespace detail

}  // namespace core
