#pragma once

// The kinds of application-state listener.

#include <memory>

namespace core {

/// The base of every application-state listener. It tells the handler whether the listener still
/// exists, so one whose context has gone is skipped instead of called.
class AppStateListener {
public:
    AppStateListener() = default;
    AppStateListener(const AppStateListener&) : AppStateListener() {}
    AppStateListener& operator=(const AppStateListener&) { return *this; }
    virtual ~AppStateListener() { *_alive = false; }

    std::weak_ptr<bool> ListenerToken() const { return _alive; }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// Told when the application goes to the background (true) and comes back (false).
class IPausable : public virtual AppStateListener {
public:
    virtual void OnAppPause(bool pause) = 0;
};

/// Told when the application gains (true) or loses (false) the focus.
class IFocusable : public virtual AppStateListener {
public:
    virtual void OnAppFocus(bool focus) = 0;
};

/// Told once when the application quits.
class IQuitable : public virtual AppStateListener {
public:
    virtual void OnAppQuit() = 0;
};

/// Told when the game restarts, before "Entry" is loaded anew.
class IRestartable : public virtual AppStateListener {
public:
    virtual void OnAppRestart() = 0;
};

}  // namespace core
