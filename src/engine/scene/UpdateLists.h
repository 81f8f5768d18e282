#pragma once

// The components a frame calls for their starts and updates. A world holds thousands of
// components, most of them without an update of their own or asleep in a pool: the lists hold only
// those that have something to do, kept in step as components are enabled, disabled and destroyed.

#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

/// The calls a frame makes on components, one bit each.
enum class FrameCall : std::uint8_t { Start = 1, FixedUpdate = 2, Update = 4, LateUpdate = 8 };

/// One world's start queue and update lists, each in the order the components were added.
///
/// A component joins a list when it becomes due (enabled, and for updates started too) and leaves
/// lazily: each call checks that it is still due, and what is no longer due is dropped between
/// frames. A component enabled while a list runs is called in the same run when it comes later in
/// that order, as it would be if the frame looked at every component; one disabled or destroyed
/// before its turn is not.
class UpdateLists {
public:
    /// A component just made: it waits for its start.
    void Register(Component& component);
    /// A component whose `OnEnable` has run: due for its start, or for its updates once started.
    void Enabled(Component& component);
    /// Something may no longer be due; it is dropped between frames.
    void MayHaveLeft() { _stale = true; }
    /// The component's class keeps the engine's empty `call`: neither it nor any later instance of
    /// its class is called for it again.
    void Skip(Component& component, FrameCall call);

    /// Starts what is due, oldest first. What is added meanwhile starts in the next frame.
    void RunStarts();
    /// Calls `call` (an update) on every component due for it.
    void Run(FrameCall call);

    /// Drops what is no longer due, before dead components are freed.
    void Compact();
    bool Stale() const { return _stale; }

private:
    struct List {
        std::vector<Component*> members;  // in registration order
        std::uint64_t changes = 0;        // so a run that has called out can find its place again
    };
    List& ListFor(FrameCall call);
    void Add(List& list, FrameCall call, Component& component);
    static std::size_t After(const List& list, std::uint64_t sequence);
    static bool Due(const Component& component, FrameCall call);

    List _starts, _fixedUpdates, _updates, _lateUpdates;
    std::unordered_map<std::type_index, std::uint8_t> _skippedByClass;
    std::uint64_t _nextSequence = 0;
    bool _stale = false;
};

}  // namespace engine
