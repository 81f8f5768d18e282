#pragma once

// Random identifiers and secrets from the system's secure generator.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// Letters, digits, hyphen and underscore: safe in a path, a file name and a URL.
inline constexpr std::string_view KeyAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

/// `length` characters of `alphabet`, each drawn evenly from the system's secure random source.
/// Throws `std::runtime_error` when that source fails.
std::string SecureRandomString(std::size_t length, std::string_view alphabet = KeyAlphabet);

}  // namespace platform
