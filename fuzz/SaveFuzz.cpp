// Feeds arbitrary bytes to every layer of the save reader: the file's gzip, Base64 and AES layers,
// the version migration and the mapping of the JSON text onto the game's save record. A save that
// loads must write back to a text that loads to the same record.

#include "core/SaveGame/Migration.h"
#include "core/SaveGame/SaveFileCodec.h"
#include "core/SaveGame/SaveJson.h"
#include "core/SaveGame/SaveSerializer.h"
#include "game/SaveGame/Save.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "save fuzz: %s\n", what);
    std::abort();
}

void ReadAsSaveText(std::string_view text) {
    std::string migrated;
    try {
        migrated = core::MigrationExecutor::Migrate(text, "1.0.0");
    } catch (const core::SaveLoadError&) {
        return;
    }
    game::Save save;
    try {
        save = core::DeserializeSave<game::Save>(migrated);
    } catch (const core::SaveLoadError&) {
        return;
    }
    const std::string written = core::SerializeSave(save);
    game::Save again;
    try {
        again = core::DeserializeSave<game::Save>(written);
    } catch (const core::SaveLoadError&) {
        Check(false, "a save that loaded wrote a text that does not load");
    }
    Check(core::SerializeSave(again) == written, "a save changed on its way through the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const core::FileCompressor compressor({"Quenbry", "Railhead", "com.quenbry.railhead"});
    // The outer layers, each on its own and all together, as the reader meets them in a file.
    for (auto* layer : {+[](std::string_view b) { return core::SaveFileCodec::Gunzip(b, 1 << 20); },
                        +[](std::string_view b) { return core::SaveFileCodec::Base64Decode(b); },
                        +[](std::string_view b) { return core::SaveFileCodec::DecodeLegacy(b); }}) {
        try {
            ReadAsSaveText(layer(bytes));
        } catch (const core::SaveFileError&) {
        }
    }
    try {
        ReadAsSaveText(compressor.Decompress(bytes));
    } catch (const core::SaveFileError&) {
    }
    try {
        ReadAsSaveText(core::SaveFileCodec::Decode(compressor, bytes));
    } catch (const core::SaveFileError&) {
    }
    // And the bytes as the JSON text itself, which is where most of the reader's work is.
    ReadAsSaveText(bytes);
    return 0;
}
