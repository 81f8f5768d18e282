#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Something to undo later: a subscription, a running tween, a pending wait. Move-only; undoes
/// itself when it goes out of scope unless it was released. Disposing twice does nothing.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Disposable(Disposable&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
    Disposable& operator=(Disposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            _dispose = std::exchange(other._dispose, nullptr);
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() { Dispose(); }

    void Dispose() {
        if (auto dispose = std::exchange(_dispose, nullptr)) dispose();
    }
    bool Active() const { return static_cast<bool>(_dispose); }

private:
    std::function<void()> _dispose;
};

/// The owner of subscriptions, tweens, timers and tasks: everything added ends when the lifetime
/// ends, latest first. A component, a service or a context holds one; ending is idempotent and
/// also happens on destruction. Things can be added while it ends: they are ended at once.
///
/// `Token()` lets something that outlives the call (a task's wait, a timer entry) ask later whether
/// its owner is still there without holding the owner itself.
class Lifetime {
public:
    Lifetime() : _alive(std::make_shared<bool>(true)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { End(); }

    void Add(Disposable disposable) {
        if (!*_alive) {
            disposable.Dispose();
            return;
        }
        _owned.push_back(std::move(disposable));
    }
    void Add(std::function<void()> onEnd) { Add(Disposable(std::move(onEnd))); }

    void End() {
        *_alive = false;
        while (!_owned.empty()) {
            Disposable last = std::move(_owned.back());
            _owned.pop_back();
            last.Dispose();
        }
    }

    bool Alive() const { return *_alive; }
    std::weak_ptr<bool> Token() const { return _alive; }

private:
    std::shared_ptr<bool> _alive;
    std::vector<Disposable> _owned;
};

/// True while the owner behind `token` has not ended.
inline bool IsAlive(const std::weak_ptr<bool>& token) {
    auto locked = token.lock();
    return locked && *locked;
}

}  // namespace engine
