#pragma once

// Tells the leak checker which allocations the window system keeps on purpose.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

/// The window system's and the graphics driver's libraries keep some of what they allocate until
/// the process ends, and some unload themselves before the leak checker looks. None of it is the
/// game's, so while one of these lives the checker ignores what is allocated. Wrap calls into
/// those libraries only. Nothing in a normal build.
class WindowSystemAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    WindowSystemAllocations() { __lsan_disable(); }
    ~WindowSystemAllocations() { __lsan_enable(); }
#else
    WindowSystemAllocations() {}
    ~WindowSystemAllocations() {}
#endif
    WindowSystemAllocations(const WindowSystemAllocations&) = delete;
    WindowSystemAllocations& operator=(const WindowSystemAllocations&) = delete;

    /// The same for a span that is not a scope: each start is matched by one end.
    static void Start() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    static void End() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
};

}  // namespace engine
