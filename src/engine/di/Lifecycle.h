#pragma once

// The calls a container makes on the instances it owns: initialise, tick, late tick, dispose.

namespace engine {

// The calls a context makes on what it holds. A class receives them only when it is bound under
// these interfaces (`Interfaces()` or `InterfacesAndSelf()`); a class bound `Self()` gets none.
// Initialise and tick run in ascending execution order (0 unless the installer sets one), ties in
// binding order; dispose runs in reverse order of creation, a child context before its parent.
// An exception escaping one of them is logged with the class's name, and the others still run.

/// Called once, after every installer of the context has run and before its first tick.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

/// Called every frame while the context lives, before the components' updates.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

/// Called every frame while the context lives, before the components' late updates.
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

/// Called once when the context ends, while everything it depends on still exists.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace engine
