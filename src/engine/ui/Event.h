#pragma once

// The listener lists that controls invoke.

#include "engine/base/Lifetime.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

/// A list of listeners that a control invokes: a button's click, a toggle's or slider's change.
///
/// Listeners may be added or removed, and the event's owner destroyed, from inside a listener:
/// `Invoke` calls the listeners present when it began that are still subscribed, and stops when
/// the owner's `alive` token (if one was given) reports that the owner has gone.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the returned disposable removes it (keep it in a `Lifetime`).
    [[nodiscard]] Disposable Subscribe(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{std::move(listener)});
        _state->entries.push_back(entry);
        std::weak_ptr<State> state = _state;
        std::weak_ptr<Entry> weak = entry;
        return Disposable([state, weak] {
            auto locked = state.lock();
            auto target = weak.lock();
            if (!locked || !target) return;
            target->removed = true;
            std::erase(locked->entries, target);
        });
    }
    /// Adds a listener that stays until `RemoveAllListeners` or the event goes.
    void AddListener(Listener listener) {
        _state->entries.push_back(std::make_shared<Entry>(Entry{std::move(listener)}));
    }
    void RemoveAllListeners() {
        for (auto& entry : _state->entries) entry->removed = true;
        _state->entries.clear();
    }
    std::size_t ListenerCount() const { return _state->entries.size(); }

    /// Calls the listeners in the order they were added.
    void Invoke(Args... args) { InvokeWhile(nullptr, args...); }
    /// The same, checking `alive` before each call: a control passes "I still exist", so the
    /// listeners after one that destroyed it are not called.
    void InvokeWhile(const std::function<bool()>& alive, Args... args) {
        auto state = _state;  // keeps the list valid if the event itself goes meanwhile
        const auto snapshot = state->entries;
        for (auto& entry : snapshot) {
            if (alive && !alive()) return;
            if (!entry->removed) entry->listener(args...);
        }
    }

private:
    struct Entry {
        Listener listener;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine::ui
