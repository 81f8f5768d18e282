#pragma once

// Where the session counters are saved.

#include <cstdint>
#include <string_view>

namespace core {

/// The session counters in the save.
class ISessionTrackerRepository {
public:
    virtual ~ISessionTrackerRepository() = default;
    virtual std::int32_t GetSessionCount() const = 0;
    virtual void SetSessionCount(std::int32_t count) = 0;
    /// True until the first session has been recorded.
    virtual bool IsFirstSessionDataEmpty() const = 0;
    virtual void SetFirstSessionData(std::int64_t firstSessionTimestamp,
                                     std::string_view firstSessionVersion) = 0;
};

namespace LogType {
inline constexpr std::string_view SessionTracker = "[SessionTracker]";
}

}  // namespace core
