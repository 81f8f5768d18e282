#pragma once

// Keys for new database children that sort by time.

#include <array>
#include <cstdint>
#include <string>

namespace platform {

/// Makes push keys: 8 characters of the time in milliseconds, then 12 of a counter, in an alphabet
/// whose byte order is its numeric order, so keys sort as they were made. The counter starts at a
/// random value in each new millisecond and counts up within it; a clock that steps back is held
/// at the latest time seen, and the counter goes on from there.
class PushKeys {
public:
    static constexpr std::size_t Length = 20;
    std::string Next(std::int64_t nowUnixMs);

private:
    std::int64_t _lastMs = -1;
    std::array<std::uint8_t, 12> _counter{};
};

}  // namespace platform
