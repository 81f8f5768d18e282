#pragma once

// Text hashes: SHA-256 and its first 128 bits, in lowercase hexadecimal.

#include <string>
#include <string_view>

namespace engine {

/// SHA-256 of the UTF-8 bytes of `text`, as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view text);

/// The engine's 128-bit text hash: the first 128 bits of SHA-256, as 32 lowercase hexadecimal digits.
std::string Hash128Hex(std::string_view text);

}  // namespace engine
