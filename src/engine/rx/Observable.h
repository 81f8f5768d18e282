#pragma once

// Streams of events that can be filtered, combined, throttled and subscribed to.

#include "engine/base/Lifetime.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Time;

/// The payload of an event that carries nothing.
struct Unit {
    friend constexpr bool operator==(Unit, Unit) = default;
};

namespace detail {
// What the time-based operators below need from the frame loop; `Time` supplies them.
double StreamNow(const Time& time);
Disposable AtEndOfFrame(Time& time, std::function<void()> run);

// Several disposables undone as one.
inline Disposable Combine(std::vector<Disposable> parts) {
    auto shared = std::make_shared<std::vector<Disposable>>(std::move(parts));
    return Disposable([shared] {
        auto taken = std::move(*shared);
        shared->clear();
        while (!taken.empty()) taken.pop_back();
    });
}
}  // namespace detail

/// A stream of events of type T that can be subscribed to. Observables are cheap values: copies
/// describe the same stream, and the operators return new ones. Every subscription is a
/// `Disposable`; the overload with a `Lifetime&` ties it to that owner instead.
///
/// Handlers run synchronously, on the publisher's thread, in subscription order.
template <typename T>
class Observable {
public:
    using Handler = std::function<void(const T&)>;
    using SubscribeFunction = std::function<Disposable(Handler)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}

    /// Calls `handler` with each event until the returned disposable ends. A handler may also take
    /// no argument.
    template <typename F>
    [[nodiscard]] Disposable Subscribe(F&& handler) const {
        if (!_subscribe) return {};
        return _subscribe(Wrap(std::forward<F>(handler)));
    }
    /// The same, ending when `owner` ends.
    template <typename F>
    void Subscribe(Lifetime& owner, F&& handler) const {
        if (!owner.Alive()) return;
        owner.Add(Subscribe(std::forward<F>(handler)));
    }

    /// Only the events for which `predicate` holds.
    Observable Where(std::function<bool(const T&)> predicate) const {
        auto source = *this;
        return Observable([source, predicate](Handler handler) {
            return source.Subscribe([predicate, handler](const T& value) {
                if (predicate(value)) handler(value);
            });
        });
    }

    /// Each event turned into another value.
    template <typename F>
    auto Select(F map) const {
        using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
        auto source = *this;
        return Observable<R>([source, map](typename Observable<R>::Handler handler) {
            return source.Subscribe([map, handler](const T& value) { handler(map(value)); });
        });
    }

    /// The first `count` events; then the subscription ends by itself.
    Observable Take(int count) const {
        auto source = *this;
        return Observable([source, count](Handler handler) -> Disposable {
            if (count <= 0) return {};
            struct State {
                int left;
                bool done = false;
                Disposable upstream;
            };
            auto state = std::make_shared<State>(State{count});
            std::weak_ptr<State> weak = state;
            auto upstream = source.Subscribe([weak, handler](const T& value) {
                auto locked = weak.lock();
                if (!locked || locked->done) return;
                if (--locked->left == 0) {
                    locked->done = true;
                    locked->upstream.Dispose();
                }
                handler(value);
            });
            // A replaying source may have delivered everything during the subscription.
            if (state->done)
                upstream.Dispose();
            else
                state->upstream = std::move(upstream);
            return Disposable([state] {
                state->done = true;
                state->upstream.Dispose();
            });
        });
    }
    Observable First() const { return Take(1); }

    /// Every event after the first `count`.
    Observable Skip(int count) const {
        auto source = *this;
        return Observable([source, count](Handler handler) {
            auto seen = std::make_shared<int>(0);
            return source.Subscribe([seen, count, handler](const T& value) {
                if (*seen < count) {
                    ++*seen;
                    return;
                }
                handler(value);
            });
        });
    }

    /// Lets an event pass and drops every event within `seconds` of game time after it.
    Observable ThrottleFirst(Time& time, double seconds) const {
        auto source = *this;
        Time* clock = &time;
        return Observable([source, clock, seconds](Handler handler) {
            auto last = std::make_shared<std::optional<double>>();
            return source.Subscribe([clock, seconds, last, handler](const T& value) {
                const double now = detail::StreamNow(*clock);
                if (*last && now - **last < seconds) return;
                *last = now;
                handler(value);
            });
        });
    }

    /// Of all events within one frame only the last, delivered after the frame's updates and
    /// tasks (before late updates end).
    Observable ThrottleFrame(Time& time) const {
        auto source = *this;
        Time* clock = &time;
        return Observable([source, clock](Handler handler) {
            struct State {
                std::optional<T> pending;
                Disposable scheduled;
            };
            auto state = std::make_shared<State>();
            std::weak_ptr<State> weak = state;
            auto upstream = source.Subscribe([clock, weak, handler](const T& value) {
                auto locked = weak.lock();
                if (!locked) return;
                locked->pending = value;
                if (locked->scheduled.Active()) return;
                locked->scheduled = detail::AtEndOfFrame(*clock, [weak, handler] {
                    auto again = weak.lock();
                    if (!again || !again->pending) return;
                    T last = std::move(*again->pending);
                    again->pending.reset();
                    again->scheduled = Disposable();
                    handler(last);
                });
            });
            std::vector<Disposable> parts;
            parts.push_back(std::move(upstream));
            parts.push_back(Disposable([state] {
                state->pending.reset();
                state->scheduled.Dispose();
            }));
            return detail::Combine(std::move(parts));
        });
    }

    /// Drops the payload: useful to merge streams of different types.
    Observable<Unit> AsUnit() const {
        return Select([](const T&) { return Unit{}; });
    }

    explicit operator bool() const { return static_cast<bool>(_subscribe); }

private:
    template <typename F>
    static Handler Wrap(F&& handler) {
        if constexpr (std::is_invocable_v<F&, const T&>) {
            return Handler(std::forward<F>(handler));
        } else {
            static_assert(std::is_invocable_v<F&>, "a handler takes the event or nothing");
            return [call = std::forward<F>(handler)](const T&) mutable { call(); };
        }
    }

    SubscribeFunction _subscribe;
};

/// The events of all `sources`, as they come.
template <typename T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources](typename Observable<T>::Handler handler) {
        std::vector<Disposable> parts;
        for (auto& source : sources) parts.push_back(source.Subscribe(handler));
        return detail::Combine(std::move(parts));
    });
}
template <typename T, typename... More>
Observable<T> Merge(const Observable<T>& first, const More&... more) {
    return Merge(std::vector<Observable<T>>{first, static_cast<const Observable<T>&>(more)...});
}

}  // namespace engine
