#pragma once

// Passes the application's pause, focus, quit and restart to the listeners that registered.

#include "core/DiExtensions/AppStateListeners.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"

#include <boost/describe.hpp>

#include <memory>
#include <vector>

namespace core {

/// Passes the application's pause, focus and quit notifications to registered listeners, and runs
/// the restart listeners when the game restarts.
///
/// Every kind of listener can be removed, a listener that no longer exists is skipped, and a
/// listener may register or unregister others (itself included) while a notification runs: the
/// change applies to the listeners not yet called.
class IAppStateHandler {
public:
    virtual ~IAppStateHandler() = default;
    /// Adds at the end unless already registered.
    virtual void RegisterPausable(IPausable& listener) = 0;
    virtual void RegisterFocusable(IFocusable& listener) = 0;
    virtual void RegisterQuitable(IQuitable& listener) = 0;
    virtual void UnregisterPausable(IPausable& listener) = 0;
    virtual void UnregisterFocusable(IFocusable& listener) = 0;
    virtual void UnregisterQuitable(IQuitable& listener) = 0;
    /// Appends without a duplicate check: a listener registered twice is called twice.
    virtual void RegisterRestartable(IRestartable& listener) = 0;
    /// Removes every registration of the listener.
    virtual void UnregisterRestartable(IRestartable& listener) = 0;
    /// Calls every restart listener in registration order.
    virtual void OnAppRestart() = 0;
};

namespace detail {

/// Listeners of one kind in registration order, each with its liveness token.
template <typename Listener>
class ListenerList {
public:
    void Add(Listener& listener, bool allowDuplicates) {
        if (!allowDuplicates && Contains(listener)) return;
        _entries.push_back({&listener, listener.ListenerToken(), _nextId++});
    }
    void RemoveFirst(Listener& listener) {
        for (auto at = _entries.begin(); at != _entries.end(); ++at)
            if (at->listener == &listener) {
                _entries.erase(at);
                return;
            }
    }
    void RemoveAll(Listener& listener) {
        std::erase_if(_entries, [&](auto& entry) { return entry.listener == &listener; });
    }
    template <typename Call>
    void Notify(Call&& call) {
        const auto snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (!Registered(entry.id) || !engine::IsAlive(entry.token)) continue;
            call(*entry.listener);
        }
        std::erase_if(_entries, [](auto& entry) { return !engine::IsAlive(entry.token); });
    }
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        Listener* listener;
        std::weak_ptr<bool> token;
        std::uint64_t id;
    };
    bool Contains(Listener& listener) const {
        for (auto& entry : _entries)
            if (entry.listener == &listener && engine::IsAlive(entry.token)) return true;
        return false;
    }
    bool Registered(std::uint64_t id) const {
        for (auto& entry : _entries)
            if (entry.id == id) return true;
        return false;
    }
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 0;
};

}  // namespace detail

/// The scene component of the project context that listens to the engine's application events.
/// The container hands it every pause, focus and quit listener bound in the project context.
class AppStateHandler final : public engine::Component,
                              public engine::Injectable<AppStateHandler>,
                              public IAppStateHandler {
public:
    void Construct(std::vector<IPausable*> pausables, std::vector<IFocusable*> focusables,
                   std::vector<IQuitable*> quitables);

    void RegisterPausable(IPausable& listener) override { _pausables.Add(listener, false); }
    void RegisterFocusable(IFocusable& listener) override { _focusables.Add(listener, false); }
    void RegisterQuitable(IQuitable& listener) override { _quitables.Add(listener, false); }
    void UnregisterPausable(IPausable& listener) override { _pausables.RemoveFirst(listener); }
    void UnregisterFocusable(IFocusable& listener) override { _focusables.RemoveFirst(listener); }
    void UnregisterQuitable(IQuitable& listener) override { _quitables.RemoveFirst(listener); }
    void RegisterRestartable(IRestartable& listener) override { _restartables.Add(listener, true); }
    void UnregisterRestartable(IRestartable& listener) override { _restartables.RemoveAll(listener); }
    void OnAppRestart() override;

    std::size_t RestartableCount() const { return _restartables.Size(); }

protected:
    void Awake() override;

private:
    void OnPause(bool pause);
    void OnFocus(bool focus);
    void OnQuit();

    detail::ListenerList<IPausable> _pausables;
    detail::ListenerList<IFocusable> _focusables;
    detail::ListenerList<IQuitable> _quitables;
    detail::ListenerList<IRestartable> _restartables;

    BOOST_DESCRIBE_CLASS(AppStateHandler, (engine::Component, IAppStateHandler), (), (), ())
};

}  // namespace core
