/*
 * Keeps one list of components for each frame call and walks it in order of `_sequence`, the
 * number Register hands out. Flags on the component decide through Due whether an entry is called,
 * so disabled or dead components may stay listed until a cleanup drops them. The lists hold plain
 * pointers, so a dead component has to be dropped before its memory goes. Callbacks may change a
 * list during its walk; its `changes` counter tells the walk to find its place again.
 */
#include "engine/scene/UpdateLists.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::uint8_t Bit(FrameCall call) { return static_cast<std::uint8_t>(call); }

constexpr std::array UpdateCalls{FrameCall::FixedUpdate, FrameCall::Update, FrameCall::LateUpdate};

// As `World::Guard` for a component's own call, with its name looked up only when something
// escapes: the frame makes such calls for many components several times over, and building each
// name every time cost more than most of the calls themselves.
template <typename Call>
void GuardComponent(const Component& component, Call&& call) noexcept {
    // A throw ends only this component's call, and the walk goes on with the next one.
    try {
        call();
    } catch (const std::exception& error) {
        World::ReportException(component.DebugName(), error.what());
    } catch (...) {
        World::ReportException(component.DebugName(), "unknown exception");
    }
}

}  // namespace

UpdateLists::List& UpdateLists::ListFor(FrameCall call) {
    switch (call) {
        case FrameCall::Start:
            return _starts;
        case FrameCall::FixedUpdate:
            return _fixedUpdates;
        case FrameCall::Update:
            return _updates;
        case FrameCall::LateUpdate:
            break;
    }
    return _lateUpdates;
}

bool UpdateLists::Due(const Component& component, FrameCall call) {
    // Start is due once, while enabled; the other calls are due only after Start and unless their
    // bit is skipped.
    if (!component.Alive() || !component._enabledCalled) return false;
    if (call == FrameCall::Start) return !component._started;
    return component._started && (component._skipped & Bit(call)) == 0;
}

// Gives the index of the first member with a higher sequence, which needs the list sorted. In 2,
// 5, 9 the place after 5 is 2; had 5 been removed, it would be 1, still pointing at 9.
std::size_t UpdateLists::After(const List& list, std::uint64_t sequence) {
    const auto at = std::upper_bound(list.members.begin(), list.members.end(), sequence,
                                     [](std::uint64_t s, const Component* c) { return s < c->_sequence; });
    return static_cast<std::size_t>(at - list.members.begin());
}

void UpdateLists::Add(List& list, FrameCall call, Component& component) {
    // The bit mirrors membership, so a component enabled again while still listed is not entered
    // twice.
    if ((component._listed & Bit(call)) != 0) return;
    component._listed |= Bit(call);
    // New components usually have the highest sequence and go at the end; an older one is inserted
    // in its place, as 4 goes between 2 and 7.
    if (list.members.empty() || list.members.back()->_sequence < component._sequence)
        list.members.push_back(&component);
    else
        list.members.insert(
            list.members.begin() + static_cast<std::ptrdiff_t>(After(list, component._sequence)), &component);
    ++list.changes;
}

void UpdateLists::Register(Component& component) {
    component._sequence = _nextSequence++;
    // `typeid` gives the dynamic class, so the component takes over the skips recorded for its
    // class before it was registered.
    if (auto found = _skippedByClass.find(typeid(component)); found != _skippedByClass.end())
        component._skipped = found->second;
    Add(_starts, FrameCall::Start, component);
}

void UpdateLists::Enabled(Component& component) {
    // The update lists have to wait until Start is due. Adding to the starts again matters for a
    // component that RunStarts or Compact dropped while it was disabled.
    if (!component._started) {
        Add(_starts, FrameCall::Start, component);
        return;
    }
    for (FrameCall call : UpdateCalls)
        if ((component._skipped & Bit(call)) == 0) Add(ListFor(call), call, component);
}

void UpdateLists::Skip(Component& component, FrameCall call) {
    component._skipped |= Bit(call);
    _skippedByClass[typeid(component)] |= Bit(call);
    _stale = true;
}

void UpdateLists::RunStarts() {
    const std::uint64_t newer = _nextSequence;  // components made by these starts start next frame
    List& list = _starts;
    std::uint64_t changes = list.changes;
    for (std::size_t i = 0; i < list.members.size();) {
        Component& component = *list.members[i];
        // The list is sorted, so everything after this one is newer too.
        if (component._sequence >= newer) break;
        if (!Due(component, FrameCall::Start)) {
            ++i;
            continue;
        }
        // Set before Enabled, which would otherwise put the component back among the starts, and
        // before Start, so a Start that throws is not tried again.
        component._started = true;
        Enabled(component);
        const std::uint64_t sequence = component._sequence;
        GuardComponent(component, [&] { component.Start(); });
        // If Start of 4 in 1, 4, 6 enables 2, the list becomes 1, 2, 4, 6 and the walk resumes at
        // index 3, with 6. The 2 lies behind the walk; it stays due and waits for the next run.
        if (list.changes != changes) {
            changes = list.changes;
            i = After(list, sequence);
        } else {
            ++i;
        }
    }
    // Keeps what is still due, such as components made during the walk. Clearing the bit lets
    // Enabled list a dropped one again.
    std::erase_if(list.members, [](Component* component) {
        if (Due(*component, FrameCall::Start)) return false;
        component->_listed &= static_cast<std::uint8_t>(~Bit(FrameCall::Start));
        return true;
    });
    ++list.changes;
}

void UpdateLists::Run(FrameCall call) {
    void (Component::*const method)() = call == FrameCall::FixedUpdate ? &Component::FixedUpdate
                                        : call == FrameCall::Update    ? &Component::Update
                                                                       : &Component::LateUpdate;
    List& list = ListFor(call);
    std::uint64_t changes = list.changes;
    for (std::size_t i = 0; i < list.members.size();) {
        Component& component = *list.members[i];
        if (!Due(component, call)) {
            ++i;
            continue;
        }
        const std::uint64_t sequence = component._sequence;
        GuardComponent(component, [&] { (component.*method)(); });
        // Unlike RunStarts there is no upper bound: a started component with a higher sequence
        // that is enabled by this call is still reached in the same walk.
        if (list.changes != changes) {
            changes = list.changes;
            i = After(list, sequence);
        } else {
            ++i;
        }
    }
}

void UpdateLists::Compact() {
    for (FrameCall call :
         {FrameCall::Start, FrameCall::FixedUpdate, FrameCall::Update, FrameCall::LateUpdate}) {
        List& list = ListFor(call);
        std::erase_if(list.members, [call](Component* component) {
            if (Due(*component, call)) return false;
            // The bit has to go with the entry, or Add would take the component for listed and it
            // would miss its calls after being enabled again.
            component->_listed &= static_cast<std::uint8_t>(~Bit(call));
            return true;
        });
        // Raised because indices may have shifted, so a walk under way looks up its place again.
        ++list.changes;
    }
    _stale = false;
}

}  // namespace engine
