/*
 * Converts the save's JSON text to file bytes and back. `Encode` encrypts the text, writes the
 * cipher's bytes as Base64 and gzips that; `Decode` undoes the three layers in reverse order. The
 * legacy pair uses the same two outer layers without the cipher, so the caller has to know which
 * format it holds. Each function works on whole strings in memory and reports failure by throwing
 * `SaveFileError`.
 */
#include "core/SaveGame/SaveFileCodec.h"

#include "engine/base/Hash.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <memory>

namespace core {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Sixteen hex characters are used directly as sixteen bytes, the size of both an AES-128 key and
// its initialization vector. The names are part of the file format: changing one makes saves
// written earlier undecryptable.
std::string KeyMaterial(std::string_view first, std::string_view second) {
    return engine::Hash128Hex(std::string(first) + std::string(second)).substr(0, 16);
}

// Serves both directions. `key` and `iv` must hold at least 16 bytes, because OpenSSL reads that
// many without being told a length.
std::string RunCipher(bool encrypt, std::string_view input, const std::string& key, const std::string& iv) {
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context) throw SaveFileError("the cipher could not be set up");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        throw SaveFileError("the cipher could not be set up");
    // Padding adds 1 to 16 bytes when encrypting, so 16 bytes of input become 32 of output. The
    // buffer has room beyond that and is cut to the real length at the end.
    std::string output(input.size() + 32, '\0');
    int length = 0;
    int total = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &length,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        throw SaveFileError("the save does not decrypt");
    total = length;
    // Writes the last block behind what the update produced. When decrypting it also checks the
    // padding, which is where a wrong key or a damaged end usually shows.
    if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + total, &length) !=
        1)
        throw SaveFileError("the save does not decrypt");
    output.resize(static_cast<std::size_t>(total + length));
    return output;
}

// Gives -1 for a character outside the alphabet, '=' included, so the caller must deal with
// padding first.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string FileCompressor::Compress(std::string_view plainText) const {
    return RunCipher(true, plainText, KeyMaterial(_names.product, _names.company),
                     KeyMaterial(_names.identifier, _names.company));
}

std::string FileCompressor::Decompress(std::string_view buffer) const {
    // Padded output is always a whole number of 16-byte blocks, and even an empty text encrypts to
    // one block, so an empty buffer cannot be valid.
    if (buffer.empty() || buffer.size() % 16 != 0) throw SaveFileError("the save does not decrypt");
    return RunCipher(false, buffer, KeyMaterial(_names.product, _names.company),
                     KeyMaterial(_names.identifier, _names.company));
}

namespace SaveFileCodec {

std::string Gzip(std::string_view bytes) {
    z_stream stream{};
    // 15 window bits plus 16 asks for a gzip header and trailer.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw SaveFileError("compression could not be set up");
    // `deflateBound` gives the worst-case size, which lets a single `deflate` call with `Z_FINISH`
    // complete the stream. Any result other than `Z_STREAM_END` is therefore a failure.
    std::string output(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = deflate(&stream, Z_FINISH);
    const auto produced = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw SaveFileError("compression failed");
    output.resize(produced);
    return output;
}

std::string Gunzip(std::string_view bytes, std::size_t maxBytes) {
    // A gzip stream has a header of at least 10 bytes and a trailer of 8.
    if (bytes.size() < 18) throw SaveFileError("the save is not a gzip stream");
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) throw SaveFileError("decompression could not be set up");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string output;
    std::array<char, 65536> chunk{};
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // `z_stream` has no destructor, so every throw after `inflateInit2` must call `inflateEnd`
        // first.
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&stream);
            throw SaveFileError("the save is not a complete gzip stream");
        }
        output.append(chunk.data(), chunk.size() - stream.avail_out);
        // Checked after each chunk, so memory use passes the limit by about one chunk at most
        // before the error. Output of exactly `maxBytes` is accepted.
        if (output.size() > maxBytes) {
            inflateEnd(&stream);
            throw SaveFileError("the save decompresses to more than the allowed size");
        }
        // Spare output room with no input left means that zlib is waiting for bytes that do not
        // exist. If the chunk came out full, zlib may still hold data, so the loop goes round
        // again.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            throw SaveFileError("the save is a truncated gzip stream");
        }
    }
    inflateEnd(&stream);
    return output;
}

std::string Base64Encode(std::string_view bytes) {
    // Every 3 bytes, or a part of 3, become 4 characters: 16 bytes give 24. The extra byte takes
    // the terminating zero that `EVP_EncodeBlock` writes, and the resize drops it.
    std::string output(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(output.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    output.resize(static_cast<std::size_t>(length));
    return output;
}

std::string Base64Decode(std::string_view text) {
    // Tools may end the text with a line break; nothing else outside the alphabet is allowed.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.size() % 4 != 0) throw SaveFileError("the save is not Base64 text");
    std::string output;
    output.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[at + static_cast<std::size_t>(i)];
            // Padding is accepted as the third or fourth character of the last group. Once one '='
            // was seen, any other character fails the check below, so "AB=C" is rejected.
            if (c == '=' && last && i >= 2) {
                values[i] = 0;
                ++padding;
                continue;
            }
            if (padding > 0 || (values[i] = Base64Value(c)) < 0)
                throw SaveFileError("the save is not Base64 text");
        }
        // Four 6-bit values make 24 bits, and each '=' drops one byte from the end. "TWE=" gives
        // 19, 22, 4 and 0, which is 0x4D6100, and the two bytes "Ma" are kept.
        const unsigned triple = (static_cast<unsigned>(values[0]) << 18) |
                                (static_cast<unsigned>(values[1]) << 12) |
                                (static_cast<unsigned>(values[2]) << 6) | static_cast<unsigned>(values[3]);
        output.push_back(static_cast<char>((triple >> 16) & 0xff));
        if (padding < 2) output.push_back(static_cast<char>((triple >> 8) & 0xff));
        if (padding < 1) output.push_back(static_cast<char>(triple & 0xff));
    }
    return output;
}

std::string Encode(const FileCompressor& compressor, std::string_view json) {
    return Gzip(Base64Encode(compressor.Compress(json)));
}

std::string Decode(const FileCompressor& compressor, std::string_view fileBytes) {
    return compressor.Decompress(Base64Decode(Gunzip(fileBytes)));
}

std::string EncodeLegacy(std::string_view json) { return Gzip(Base64Encode(json)); }

std::string DecodeLegacy(std::string_view fileBytes) { return Base64Decode(Gunzip(fileBytes)); }

}  // namespace SaveFileCodec
}  // namespace core
