#pragma once

// What the wallet announces when a balance changes.

#include "engine/rx/Subject.h"

#include <string>

namespace core {

/// One change of a balance: the currency and the size of the change (never the new balance).
struct PlayerWalletUpdatedEvent {
    std::string Type;
    double Amount = 0.0;
};

/// Announcements of the wallet, made after the change was saved, so a listener reads the new
/// balance. No replay: a subscriber sees only changes made after it subscribed.
class IPlayerWalletEvents {
public:
    virtual ~IPlayerWalletEvents() = default;
    /// Every change.
    virtual engine::Subject<PlayerWalletUpdatedEvent>& OnUpdated() = 0;
    virtual engine::Subject<PlayerWalletUpdatedEvent>& OnAdded() = 0;
    /// Subtractions and resets.
    virtual engine::Subject<PlayerWalletUpdatedEvent>& OnSubtracted() = 0;
};

}  // namespace core
