#include "platform/Backend/SecureRandom.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace platform {

void SecureRandomBytes(std::span<unsigned char> bytes) {
    if (bytes.empty()) return;
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the secure random source failed");
}

std::string SecureRandomString(std::size_t length, std::string_view alphabet) {
    if (alphabet.empty() || alphabet.size() > 256)
        throw std::invalid_argument("an alphabet of 1 to 256 characters");
    // Bytes at or above the largest multiple of the alphabet's size are dropped, so no character is
    // more likely than another.
    const std::size_t limit = 256 - 256 % alphabet.size();
    std::string text;
    text.reserve(length);
    std::array<unsigned char, 32> bytes{};
    while (text.size() < length) {
        SecureRandomBytes(bytes);
        for (unsigned char byte : bytes) {
            if (text.size() == length) break;
            if (byte < limit) text.push_back(alphabet[byte % alphabet.size()]);
        }
    }
    return text;
}

}  // namespace platform
