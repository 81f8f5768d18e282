/*
 * Owns three separate streams of one event type and hands them out by reference, so publishers and
 * listeners meet on the same subjects. Nothing links the streams: whoever announces a change
 * publishes it on the general one and on its direction.
 */
#pragma once

// The hub that carries the wallet's announcements.

#include "core/PlayerWallet/IPlayerWalletEvents.h"

#include <boost/describe/class.hpp>

namespace core {

class PlayerWalletEvents final : public IPlayerWalletEvents {
public:
    engine::Subject<PlayerWalletUpdatedEvent>& OnUpdated() override { return _onUpdated; }
    engine::Subject<PlayerWalletUpdatedEvent>& OnAdded() override { return _onAdded; }
    engine::Subject<PlayerWalletUpdatedEvent>& OnSubtracted() override { return _onSubtracted; }

private:
    engine::Subject<PlayerWalletUpdatedEvent> _onUpdated;
    engine::Subject<PlayerWalletUpdatedEvent> _onAdded;
    engine::Subject<PlayerWalletUpdatedEvent> _onSubtracted;

    BOOST_DESCRIBE_CLASS(PlayerWalletEvents, (IPlayerWalletEvents), (), (), ())
};

}  // namespace core
