#pragma once

// Binds the usage limits.

namespace engine {
class Container;
}

namespace core {

/// The usage limits, for the life of the entry context. Their repository comes with the save's installer.
class UsageLimitInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace core
