// Feeds arbitrary text to the asset loader in place of one shipped file: a configuration, a
// template or a sheet, chosen by the first byte. Loading it must either work or throw the loader's
// own error naming the file; anything else (a crash, another exception, a hang) is a fault.

#include "engine/assets/Assets.h"
#include "engine/assets/DataNode.h"
#include "engine/assets/Sheet.h"
#include "engine/base/Clock.h"
#include "engine/host/Options.h"
#include "engine/scene/World.h"

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Target {
    enum class Kind { Config, Template, Sheet } kind;
    std::string name;
};

// Every file the fuzzer may stand in for, listed once from the shipped assets.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = [] {
        std::vector<Target> list;
        auto shipped = engine::Assets::FromFolders({engine::BuiltInAssetsDir()});
        for (auto& name : shipped->List("config", ".yaml"))
            if (engine::assets::FindConfigType(name)) list.push_back({Target::Kind::Config, name});
        for (auto& name : shipped->List("templates", ".yaml")) list.push_back({Target::Kind::Template, name});
        for (auto& name : shipped->List("sheets", ".csv")) list.push_back({Target::Kind::Sheet, name});
        return list;
    }();
    return targets;
}

std::string RelativePath(const Target& target) {
    switch (target.kind) {
        case Target::Kind::Config:
            return "config/" + target.name + ".yaml";
        case Target::Kind::Template:
            return "templates/" + target.name + ".yaml";
        case Target::Kind::Sheet:
            return "sheets/" + target.name + ".csv";
    }
    return {};
}

const std::filesystem::path& Overlay() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("railhead-asset-fuzz-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The parsers on their own: what parses must write out and parse back the same.
    try {
        const auto node = engine::assets::ParseYaml(text, "fuzz.yaml");
        const std::string written = engine::assets::ToYaml(node);
        const auto again = engine::assets::ParseYaml(written, "fuzz.yaml");
        if (engine::assets::ToYaml(again) != written) __builtin_trap();
    } catch (const engine::assets::AssetError&) {
    }
    try {
        (void)engine::assets::ParseCsv(text, "fuzz.csv");
    } catch (const engine::assets::AssetError&) {
    }

    // The same text standing in for a shipped file, read the way the game reads it.
    const auto& targets = Targets();
    const Target& target = targets[data[0] % targets.size()];
    const auto path = Overlay() / RelativePath(target);
    std::filesystem::remove_all(Overlay());
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));

    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scratch = world.CreateScene("(fuzz)");
    auto hold = world.HoldWake();  // what is built here never wakes
    auto assets = engine::Assets::FromFolders({Overlay(), engine::BuiltInAssetsDir()});
    try {
        switch (target.kind) {
            case Target::Kind::Config:
                engine::assets::FindConfigType(target.name)(*assets, target.name);
                break;
            case Target::Kind::Template:
                assets->Instantiate(target.name, scratch);
                break;
            case Target::Kind::Sheet:
                (void)assets->Sheet(target.name);
                break;
        }
    } catch (const engine::assets::AssetError&) {
    }
    return 0;
}
