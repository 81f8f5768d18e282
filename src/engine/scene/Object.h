#pragma once

// Objects that can die, and the weak handles that can tell.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

/// Thrown when a dead or empty handle is used. The frame loop reports it with the object that was
/// running, and the frame goes on.
class DeadHandleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// What a handle shares with its target: whether it still exists.
struct ObjectState {
    bool alive = true;
};

/// Anything a scene owns: game objects and their components. Others refer to it through `Handle`.
class Object {
public:
    Object() : _state(std::make_shared<ObjectState>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool Alive() const { return _state->alive; }
    const std::shared_ptr<ObjectState>& State() const { return _state; }

    /// The name used in logs and by the driver: the object's name, or the component's object.
    virtual std::string DebugName() const = 0;

protected:
    void MarkDead() { _state->alive = false; }

private:
    std::shared_ptr<ObjectState> _state;
};

[[noreturn]] void ThrowDeadHandle(const std::type_info& type);

/// A weak reference to a scene object or component. It can always say whether its target still
/// exists; using it after that is a reported `DeadHandleError`, never undefined behaviour.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _target(target), _state(target ? target->State() : nullptr) {}
    Handle(T& target) : Handle(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    bool Alive() const { return _state && _state->alive; }
    explicit operator bool() const { return Alive(); }

    /// The target, or null when there is none or it has gone.
    T* Get() const { return Alive() ? _target : nullptr; }

    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    template <typename U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() {
        _target = nullptr;
        _state.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        if (!Alive()) ThrowDeadHandle(typeid(T));
        return _target;
    }

    T* _target = nullptr;
    std::shared_ptr<ObjectState> _state;
};

/// True when the handle, pointer or reference points at something that still exists.
template <typename T>
bool Exists(const Handle<T>& handle) {
    return handle.Alive();
}
inline bool Exists(const Object* object) { return object && object->Alive(); }

}  // namespace engine
