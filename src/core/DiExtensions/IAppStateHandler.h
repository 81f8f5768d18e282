#pragma once

namespace core {

/// Told when the application goes to the background (true) and comes back (false).
class IPausable {
public:
    virtual ~IPausable() = default;
    virtual void OnAppPause(bool pause) = 0;
};

/// Told when the application gains or loses focus.
class IFocusable {
public:
    virtual ~IFocusable() = default;
    virtual void OnAppFocus(bool focus) = 0;
};

/// Told when the application quits.
class IQuitable {
public:
    virtual ~IQuitable() = default;
    virtual void OnAppQuit() = 0;
};

/// Told when the game restarts, before the entry scene is loaded again.
class IRestartable {
public:
    virtual ~IRestartable() = default;
    virtual void OnAppRestart() = 0;
};

/// Turns the application's notifications into calls on its listeners, and runs the restart.
/// A listener that has unregistered is never called again, also when it does so during a
/// notification.
class IAppStateHandler {
public:
    virtual ~IAppStateHandler() = default;

    virtual void RegisterPausable(IPausable& listener) = 0;
    virtual void RegisterFocusable(IFocusable& listener) = 0;
    virtual void RegisterQuitable(IQuitable& listener) = 0;
    virtual void UnregisterPausable(IPausable& listener) = 0;
    virtual void UnregisterFocusable(IFocusable& listener) = 0;
    virtual void UnregisterQuitable(IQuitable& listener) = 0;
    virtual void RegisterRestartable(IRestartable& listener) = 0;
    /// A service that ends before the process does unregisters here, so a restart never reaches it.
    virtual void UnregisterRestartable(IRestartable& listener) = 0;
    /// Calls every restart listener in registration order.
    virtual void OnAppRestart() = 0;
};

}  // namespace core
