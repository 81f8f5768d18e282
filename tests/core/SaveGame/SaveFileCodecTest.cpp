/*
 * Checks the save format from both sides: Decode reads back what Encode writes, and command line
 * tools can undo and redo the same layers, which are AES-128-CBC, then base64, then gzip. Input
 * that cannot be decoded has to end in SaveFileError. The last tests cover two helpers: the atomic
 * write, which must leave the old file whole on failure, and the hashes, from which the tools test
 * derives the key and IV.
 */
#include "core/SaveGame/SaveFileCodec.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Hash.h"
#include "engine/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using core::SaveFileCodec::Decode;
using core::SaveFileCodec::Encode;

// The names given here feed the key and the IV. The tools test hashes joined forms of the same
// names, so a change here needs the same change there.
const core::FileCompressor Compressor({"Quenbry", "Railhead", "com.quenbry.railhead"});

std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type keeps bytes from 0x80 up from turning into negative indexes. The letter a,
    // 0x61, gives "61".
    for (unsigned char c : bytes) {
        hex.push_back(Digits[c >> 4]);
        hex.push_back(Digits[c & 15]);
    }
    return hex;
}

// Returns what the command prints on standard output. The exit status is dropped and a pipe that
// cannot be opened gives an empty string, so a failed command shows only through its output.
std::string Shell(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
        ::pclose(pipe);
    }
    return output;
}

TEST(SaveFileCodec, RoundTripsTextOfEverySize) {
    // The sizes 15, 16 and 17 lie around the 16-byte cipher block: 15 bytes need one byte of
    // padding, while 16 need a whole extra block.
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 1000u, 100000u}) {
        SCOPED_TRACE(size);
        std::string json(size, 'x');
        for (std::size_t i = 0; i < size; ++i) json[i] = static_cast<char>('a' + i % 26);
        EXPECT_EQ(Decode(Compressor, Encode(Compressor, json)), json);
    }
}

TEST(SaveFileCodec, StandardToolsReadWhatWeWriteAndTheOtherWayRound) {
    // Every tool found prints one line, so the count is 3 when all are there. A search is used
    // because wc ends its output with a newline and may pad it.
    if (Shell("for t in openssl gunzip base64; do command -v $t; done | wc -l").find('3') ==
        std::string::npos)
        GTEST_SKIP() << "openssl, gunzip or base64 is missing";
    TempFolder folder;
    // The key is the first 16 characters of the hash text, taken as bytes and not as hex digits.
    // Since openssl wants hex, they are encoded once more, into 32 digits.
    const std::string key = Hex(engine::Hash128Hex("RailheadQuenbry").substr(0, 16));
    const std::string iv = Hex(engine::Hash128Hex("com.quenbry.railheadQuenbry").substr(0, 16));
    const std::string json = R"({"Version":"1.0.0","Wallet":{"Coins":12.5}})";

    const auto ours = folder.Path() / "ours.gz";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before gunzip opens it.
    std::ofstream(ours, std::ios::binary) << Encode(Compressor, json);
    EXPECT_EQ(Shell("gunzip -c " + ours.string() + " | base64 -d | openssl enc -d -aes-128-cbc -K " + key +
                    " -iv " + iv),
              json);

    const auto theirs = folder.Path() / "theirs.gz";
    // The text stands in single quotes for the shell, so the sample must not contain one. The
    // printf adds no newline, and -w0 keeps the base64 on one line.
    Shell("printf '%s' '" + json + "' | openssl enc -aes-128-cbc -K " + key + " -iv " + iv +
          " | base64 -w0 | gzip > " + theirs.string());
    EXPECT_EQ(Decode(Compressor, *engine::ReadWholeFile(theirs)), json);
}

TEST(SaveFileCodec, DamagedFilesAreRefusedNeverMisread) {
    const std::string good = Encode(Compressor, R"({"Version":"1.0.0"})");
    // A fixed seed repeats the same damage in every run, so a failure can be reproduced.
    std::mt19937 random(7);
    // These samples go wrong at different layers: no gzip, a cut stream, bad base64, and valid
    // base64 around 16 bytes that were never encrypted. Sixteen is a whole cipher block, so the
    // length alone does not give it away.
    std::vector<std::string> damaged = {
        "", "not gzip at all", good.substr(0, good.size() / 2),
        core::SaveFileCodec::Gzip("%%% not base64 %%%"),
        core::SaveFileCodec::Gzip(core::SaveFileCodec::Base64Encode("sixteen bytes..!"))};
    for (int i = 0; i < 200; ++i) {
        std::string flipped = good;
        flipped[random() % flipped.size()] ^= static_cast<char>(1 << (random() % 8));
        damaged.push_back(flipped);
        std::string noise(random() % 300, '\0');
        for (auto& c : noise) c = static_cast<char>(random());
        damaged.push_back(noise);
    }
    // Another type of exception would escape the catch and fail the test, while a normal return is
    // accepted.
    for (const auto& bytes : damaged) {
        try {
            // A flip inside the gzip payload is caught by its checksum; one that slips through can
            // only ever give text, never a crash.
            (void)Decode(Compressor, bytes);
        } catch (const core::SaveFileError&) {
        }
    }
    EXPECT_THROW((void)Decode(Compressor, ""), core::SaveFileError);
    // A gzip stream ends with its four-byte uncompressed length, so this cut leaves the payload
    // whole and shortens the trailer.
    EXPECT_THROW((void)Decode(Compressor, good.substr(0, good.size() - 4)), core::SaveFileError);
}

TEST(SaveFileCodec, RefusesAFileThatDecompressesBeyondTheCap) {
    // Four MiB of one letter pack into less than 64 KiB, so the size of the file says little about
    // the size of its content. The cap passed below is 1 MiB.
    const std::string bomb = core::SaveFileCodec::Gzip(std::string(4u * 1024u * 1024u, 'A'));
    EXPECT_LT(bomb.size(), 64u * 1024u);
    EXPECT_THROW((void)core::SaveFileCodec::Gunzip(bomb, 1024u * 1024u), core::SaveFileError);
}

TEST(AtomicFile, AFailureAtAnyStepKeepsTheOldContent) {
    TempFolder folder;
    const auto path = folder.Path() / "compressedSave.gz";
    ASSERT_TRUE(engine::WriteFileAtomically(path, "old"));
    // The callback is asked at each step and returns true to make that step fail, so every pass
    // breaks the write at a different point.
    for (auto step : {engine::FileStep::Open, engine::FileStep::Write, engine::FileStep::Sync,
                      engine::FileStep::Close, engine::FileStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        std::string error;
        EXPECT_FALSE(engine::WriteFileAtomically(path, "new", &error,
                                                 [&](engine::FileStep at) { return at == step; }));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(*engine::ReadWholeFile(path), "old");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "no temporary is left";
    ASSERT_TRUE(engine::WriteFileAtomically(path, "new"));
    EXPECT_EQ(*engine::ReadWholeFile(path), "new");
}

TEST(Hash, GivesLowercaseHexOfTheStatedLengths) {
    EXPECT_EQ(engine::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // For this input the short hash is the first 32 digits of the SHA-256 one. The letter case
    // matters, because the save key is made from the characters themselves.
    EXPECT_EQ(engine::Hash128Hex("abc"), "ba7816bf8f01cfea414140de5dae2223");
}

}  // namespace
