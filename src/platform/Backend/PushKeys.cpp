#include "platform/Backend/PushKeys.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace platform {
namespace {
// Ascending in byte order.
constexpr char Alphabet[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
}  // namespace

std::string PushKeys::Next(std::int64_t nowUnixMs) {
    if (nowUnixMs < 0) nowUnixMs = 0;
    if (nowUnixMs > _lastMs) {
        _lastMs = nowUnixMs;
        if (RAND_bytes(_counter.data(), static_cast<int>(_counter.size())) != 1)
            throw std::runtime_error("the secure random source failed");
        for (auto& digit : _counter) digit &= 63;
        _counter[0] &= 31;  // leaves room to count up within the millisecond
    } else {
        std::size_t digit = _counter.size();
        while (digit > 0 && _counter[digit - 1] == 63) _counter[--digit] = 0;
        if (digit == 0) {
            // The counter ran out within one millisecond: move on to the next one.
            _lastMs += 1;
        } else {
            _counter[digit - 1] += 1;
        }
    }
    std::string key(Length, '-');
    std::int64_t time = _lastMs;
    for (int i = 7; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = Alphabet[time % 64];
        time /= 64;
    }
    for (std::size_t i = 0; i < _counter.size(); ++i) key[8 + i] = Alphabet[_counter[i]];
    return key;
}

}  // namespace platform
