#pragma once

// Where the player's data lives on this machine.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The user's own data folder for the game: `$XDG_DATA_HOME/<product>`, or
/// `~/.local/share/<product>` when that is not set. Nothing when neither variable gives a place.
std::optional<std::filesystem::path> DefaultDataFolder(std::string_view product);

/// Makes `folder` (and its parents) when missing and proves it can be written by writing and
/// removing a small file. Returns a sentence a person can act on when it cannot be used.
std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder);

}  // namespace engine
