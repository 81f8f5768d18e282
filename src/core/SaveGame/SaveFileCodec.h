#pragma once

// The save file's encoding: gzip, AES with a key from the build, and Base64.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

/// A save file that cannot be read back: not gzip, not Base64, not decryptable, or too large.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The application's own names, from which the save's key and IV are derived at run time.
struct SaveKeySource {
    std::string company;
    std::string product;
    std::string identifier;
};

/// The encryption layer: AES-128 in CBC mode with PKCS7 padding. The 16-byte key is the first 16
/// characters of the 128-bit text hash of product + company, the IV that of identifier + company;
/// both are derived anew on every call and never stored.
class FileCompressor {
public:
    explicit FileCompressor(SaveKeySource names) : _names(std::move(names)) {}

    std::string Compress(std::string_view plainText) const;
    /// Throws `SaveFileError` when the bytes do not decrypt.
    std::string Decompress(std::string_view buffer) const;

private:
    SaveKeySource _names;
};

/// The layers of the save file around the JSON text, outside in: gzip, Base64 (standard alphabet,
/// padded, no line breaks), AES. Standard tools read what this writes and the other way round.
namespace SaveFileCodec {

/// The most text a save file may decompress to; a larger one counts as unreadable.
inline constexpr std::size_t MaxDecompressedBytes = 64u * 1024u * 1024u;

std::string Gzip(std::string_view bytes);
/// Throws `SaveFileError` for anything that is not one complete gzip stream within `maxBytes`.
std::string Gunzip(std::string_view bytes, std::size_t maxBytes = MaxDecompressedBytes);
std::string Base64Encode(std::string_view bytes);
/// Throws `SaveFileError` unless `text` is canonical padded Base64.
std::string Base64Decode(std::string_view text);

std::string Encode(const FileCompressor& compressor, std::string_view json);
std::string Decode(const FileCompressor& compressor, std::string_view fileBytes);

/// Gzip and Base64 around plain JSON: the format of the legacy file.
std::string EncodeLegacy(std::string_view json);
std::string DecodeLegacy(std::string_view fileBytes);

}  // namespace SaveFileCodec

}  // namespace core
