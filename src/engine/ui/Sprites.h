#pragma once

// The interface's images by name, including the icons the build rasterises.

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// An image the interface draws, in straight-alpha RGBA rows from the top.
struct Sprite {
    std::string name;
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;
    unsigned id = 0;  // new for every sprite added, so drawing can cache its texture
};

/// Sprites by name: the icons the build rasterises from `assets/icons/*.svg`, found as
/// "<name>.png" in the sprite folders (the build's icon folder comes first), and sprites added
/// by code. An unknown name logs one error and gives null. Main thread only; like the fonts, the
/// images are read-only and shared by the process.
const Sprite* FindSprite(std::string_view name);
/// Adds (or replaces) a sprite made in code.
const Sprite& AddSprite(std::string name, glm::ivec2 size, std::vector<std::uint8_t> rgba);
/// Puts a folder in front of the others, for `--assets` overlays and tests.
void AddSpriteFolder(const std::filesystem::path& folder);
/// The folder the build writes rasterised icons to.
std::filesystem::path BuiltIconFolder();

}  // namespace engine::ui
