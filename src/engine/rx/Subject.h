#pragma once

// Subjects: event hubs that are safe to change and destroy from inside their own handlers.

#include "engine/rx/Observable.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

/// Subscriptions held by the subjects of the whole process right now: those not yet ended,
/// counted until their subject lets go of them. A leak check compares it before and after.
std::size_t LiveSubscriptionCount();
/// Subjects of the whole process whose state still exists.
std::size_t LiveSubjectCount();

namespace detail {
/// Logs an exception that escaped a subscriber; the other subscribers still run.
void ReportSubscriberFailure(std::exception_ptr failure) noexcept;

extern std::atomic<std::size_t> liveSubscriptions;
extern std::atomic<std::size_t> liveSubjects;

/// Counts its owners into one of the counters above for as long as they exist.
template <std::atomic<std::size_t>& Counter>
struct Counted {
    Counted() { ++Counter; }
    Counted(const Counted&) { ++Counter; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --Counter; }
};

template <typename T>
struct SubjectCore {
    struct Entry {
        std::function<void(const T&)> handler;
        bool alive = true;
        Counted<liveSubscriptions> counted;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    bool ended = false;
    Counted<liveSubjects> counted;

    // Each handler gets the value by reference to a copy that the call keeps alive, so a handler
    // may destroy whatever the value came from, the subject included.
    void Deliver(const std::vector<std::shared_ptr<Entry>>& to, const T& value) {
        for (auto& entry : to) {
            if (!entry->alive || ended) continue;
            try {
                entry->handler(value);
            } catch (...) {
                ReportSubscriberFailure(std::current_exception());
            }
        }
    }

    Disposable Add(std::shared_ptr<Entry> entry, const std::shared_ptr<SubjectCore>& self) {
        entries.push_back(entry);
        std::weak_ptr<SubjectCore> weakCore = self;
        std::weak_ptr<Entry> weakEntry = entry;
        return Disposable(
            [weakCore, weakEntry] {
                auto entry = weakEntry.lock();
                if (!entry) return;
                entry->alive = false;
                if (auto core = weakCore.lock()) std::erase(core->entries, entry);
            },
            [weakCore, weakEntry] {
                auto entry = weakEntry.lock();
                auto core = weakCore.lock();
                return !entry || !entry->alive || !core || core->ended;
            });
    }
};

// Holds a subject's core ahead of its observable base, which needs the core when it is made.
template <typename Core>
struct CoreHolder {
    std::shared_ptr<Core> _core = std::make_shared<Core>();
};
}  // namespace detail

/// An event source that features publish on and others subscribe to. It does not replay: a
/// subscriber sees only what is published after it subscribed.
///
/// Safe from inside its own handlers: subscribing (the new subscriber sees the next event, not the
/// current one), unsubscribing (that handler is not called again, even later in the same
/// publication), publishing again (delivered at once, nested), and destroying the subject (no
/// further handler runs). An exception from a handler is logged and the others still run.
template <typename T = Unit>
class Subject : private detail::CoreHolder<detail::SubjectCore<T>>, public Observable<T> {
    using Core = detail::SubjectCore<T>;
    using detail::CoreHolder<Core>::_core;

public:
    Subject() : Observable<T>(MakeSubscribe(_core)) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { End(); }

    void Publish(T value) {
        auto core = _core;  // survives the subject's destruction by a handler
        if (core->ended) return;
        const auto to = core->entries;
        core->Deliver(to, value);
    }
    void Publish() requires std::is_same_v<T, Unit> { Publish(Unit{}); }

    /// Ends every subscription; later subscriptions and publications do nothing.
    void End() {
        _core->ended = true;
        for (auto& entry : _core->entries) entry->alive = false;
        _core->entries.clear();
    }

    std::size_t SubscriberCount() const { return _core->entries.size(); }
    Observable<T> AsObservable() const { return *this; }

private:
    static typename Observable<T>::SubscribeFunction MakeSubscribe(const std::shared_ptr<Core>& core) {
        std::weak_ptr<Core> weak = core;
        return [weak](typename Observable<T>::Handler handler) -> Disposable {
            auto locked = weak.lock();
            if (!locked || locked->ended) return {};
            auto entry = std::make_shared<typename Core::Entry>();
            entry->handler = std::move(handler);
            return locked->Add(std::move(entry), locked);
        };
    }
};

/// A subject that remembers what it published and gives it to each new subscriber at once, in
/// order, before anything newer. With a capacity it keeps only the latest events; a started-up
/// signal keeps one.
namespace detail {
template <typename T>
struct ReplayCore {
    SubjectCore<T> subject;
    std::deque<T> history;
    std::size_t capacity = SIZE_MAX;
};
}  // namespace detail

template <typename T = Unit>
class ReplaySubject : private detail::CoreHolder<detail::ReplayCore<T>>, public Observable<T> {
    using Core = detail::ReplayCore<T>;
    using Entry = typename detail::SubjectCore<T>::Entry;
    using detail::CoreHolder<Core>::_core;

public:
    explicit ReplaySubject(std::size_t capacity = SIZE_MAX) : Observable<T>(MakeSubscribe(_core)) {
        _core->capacity = capacity;
    }
    ReplaySubject(const ReplaySubject&) = delete;
    ReplaySubject& operator=(const ReplaySubject&) = delete;
    ~ReplaySubject() { End(); }

    void Publish(T value) {
        auto core = _core;
        if (core->subject.ended) return;
        if (core->capacity > 0) {
            core->history.push_back(value);
            if (core->history.size() > core->capacity) core->history.pop_front();
        }
        const auto to = core->subject.entries;
        core->subject.Deliver(to, value);
    }
    void Publish() requires std::is_same_v<T, Unit> { Publish(Unit{}); }

    void End() {
        _core->subject.ended = true;
        for (auto& entry : _core->subject.entries) entry->alive = false;
        _core->subject.entries.clear();
    }

    /// Whether anything was published yet (and is still remembered).
    bool HasValue() const { return !_core->history.empty(); }
    std::size_t SubscriberCount() const { return _core->subject.entries.size(); }
    Observable<T> AsObservable() const { return *this; }

private:
    static typename Observable<T>::SubscribeFunction MakeSubscribe(const std::shared_ptr<Core>& core) {
        std::weak_ptr<Core> weak = core;
        return [weak](typename Observable<T>::Handler handler) -> Disposable {
            auto locked = weak.lock();
            if (!locked || locked->subject.ended) return {};
            auto entry = std::make_shared<Entry>();
            entry->handler = std::move(handler);
            // The subject part lives inside the core; an aliasing pointer lets the subscription
            // hold it weakly through the core.
            std::shared_ptr<detail::SubjectCore<T>> view(locked, &locked->subject);
            auto subscription = locked->subject.Add(entry, view);
            const std::vector<T> replay(locked->history.begin(), locked->history.end());
            const std::vector<std::shared_ptr<Entry>> only{entry};
            for (const T& value : replay) {
                if (!entry->alive) break;
                locked->subject.Deliver(only, value);
            }
            return subscription;
        };
    }
};

}  // namespace engine
