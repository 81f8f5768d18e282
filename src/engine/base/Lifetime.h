#pragma once

// Ownership of things to undo later: a disposable, and the lifetime that ends many at once.

#include <algorithm>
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
    /// `expired` tells when there is nothing left to undo (a finished task), so an owner may drop it.
    Disposable(std::function<void()> dispose, std::function<bool()> expired)
        : _dispose(std::move(dispose)), _expired(std::move(expired)) {}
    Disposable(Disposable&& other) noexcept
        : _dispose(std::exchange(other._dispose, nullptr)),
          _expired(std::exchange(other._expired, nullptr)) {}
    Disposable& operator=(Disposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            _dispose = std::exchange(other._dispose, nullptr);
            _expired = std::exchange(other._expired, nullptr);
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() { Dispose(); }

    void Dispose() {
        _expired = nullptr;
        if (auto dispose = std::exchange(_dispose, nullptr)) dispose();
    }
    /// Forgets what was to be undone without doing it.
    void Release() {
        _dispose = nullptr;
        _expired = nullptr;
    }
    bool Active() const { return static_cast<bool>(_dispose); }
    bool Expired() const { return !_dispose || (_expired && _expired()); }

private:
    std::function<void()> _dispose;
    std::function<bool()> _expired;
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
        // A long-lived owner that starts many short things drops the finished ones now and then,
        // so it does not grow with play.
        if (_owned.size() >= _compactAt) {
            std::erase_if(_owned, [](Disposable& owned) {
                if (!owned.Expired()) return false;
                owned.Release();
                return true;
            });
            _compactAt = std::max<std::size_t>(MinimumCompaction, _owned.size() * 2);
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
    /// Things held now, finished ones not yet dropped included.
    std::size_t Count() const { return _owned.size(); }

private:
    static constexpr std::size_t MinimumCompaction = 64;
    std::shared_ptr<bool> _alive;
    std::vector<Disposable> _owned;
    std::size_t _compactAt = MinimumCompaction;
};

/// True while the owner behind `token` has not ended.
inline bool IsAlive(const std::weak_ptr<bool>& token) {
    auto locked = token.lock();
    return locked && *locked;
}

}  // namespace engine
