#pragma once

// The installer of the entry scene's analytics.

namespace engine {
class Container;
}

namespace game {

/// The entry scene's analytics: the event sender every feature uses, and the navigation events.
class AnalyticsInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
