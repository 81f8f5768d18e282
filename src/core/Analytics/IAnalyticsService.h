#pragma once

// The analytics consent gate, as start-up awaits it.

#include <string_view>

namespace core {

/// The analytics consent gate. The answer lives in the preference store under this key: 1 once
/// the player has consented; any other value turns analytics off for good.
class IAnalyticsService {
public:
    static constexpr std::string_view AnalyticsConsentKey = "AnalyticsConsent";

    virtual ~IAnalyticsService() = default;
};

}  // namespace core
