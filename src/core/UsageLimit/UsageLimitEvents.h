/*
 * Owns the two subjects for usage limits, one for ended periods and one for reached maximums; each
 * message is just the limit's id, so listeners query the service for details.
 */
#pragma once

// The hub that carries usage-limit changes.

#include "core/UsageLimit/IUsageLimitService.h"

#include <boost/describe/class.hpp>

namespace core {

class UsageLimitEvents final : public IUsageLimitEvents {
public:
    engine::Subject<std::string>& OnTimerExpired() override { return _onTimerExpired; }
    engine::Subject<std::string>& OnMaxCountReached() override { return _onMaxCountReached; }

private:
    engine::Subject<std::string> _onTimerExpired;
    engine::Subject<std::string> _onMaxCountReached;

    BOOST_DESCRIBE_CLASS(UsageLimitEvents, (IUsageLimitEvents), (), (), ())
};

}  // namespace core
