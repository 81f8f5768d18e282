/*
 * Hashes text with OpenSSL's SHA256 and writes the digest as lowercase hexadecimal; the 128-bit
 * form cuts that text to its first 32 digits, which stand for 16 bytes.
 */
#include "engine/base/Hash.h"

#include <openssl/sha.h>

#include <array>

namespace engine {

std::string Sha256Hex(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        // High half first: 0xAF becomes "af".
        hex.push_back(Digits[byte >> 4]);
        hex.push_back(Digits[byte & 0x0f]);
    }
    return hex;
}

std::string Hash128Hex(std::string_view text) { return Sha256Hex(text).substr(0, 32); }

}  // namespace engine
