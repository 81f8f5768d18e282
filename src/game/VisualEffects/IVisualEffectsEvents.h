#pragma once

// The channels that ask for the interface's fly-to-counter effects.

#include "core/PlayerWallet/CurrencyType.h"
#include "engine/rx/Subject.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

/// Asks the interface for a currency's fly-to-counter effect.
struct PlayCurrencyFXEvent {
    core::CurrencyType CurrencyType = core::CurrencyType::Coins;
};

/// Asks the interface for a resource's fly-to-counter effect of `Amount` pieces.
struct PlayResourceFXEvent {
    std::string ResourceType;
    double Amount = 0.0;
};

/// The hub of the interface's fly-to-counter effects: rewards publish, the effect views listen.
class IVisualEffectsEvents {
public:
    virtual ~IVisualEffectsEvents() = default;
    virtual engine::Subject<PlayCurrencyFXEvent>& OnPlayCurrencyFXEvent() = 0;
    virtual engine::Subject<PlayResourceFXEvent>& OnPlayResourceFXEvent() = 0;
};

class VisualEffectsEvents final : public IVisualEffectsEvents {
public:
    engine::Subject<PlayCurrencyFXEvent>& OnPlayCurrencyFXEvent() override { return _currency; }
    engine::Subject<PlayResourceFXEvent>& OnPlayResourceFXEvent() override { return _resource; }

private:
    engine::Subject<PlayCurrencyFXEvent> _currency;
    engine::Subject<PlayResourceFXEvent> _resource;

    BOOST_DESCRIBE_CLASS(VisualEffectsEvents, (IVisualEffectsEvents), (), (), ())
};

}  // namespace game
