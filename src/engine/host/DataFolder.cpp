/*
 * Chooses a per-user data folder from the environment and prepares a folder for use. The two
 * results read in opposite ways: an empty one means no place was found in the first function, but
 * no problem in the second.
 */
#include "engine/host/DataFolder.h"

#include "engine/base/AtomicFile.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

namespace engine {

std::optional<std::filesystem::path> DefaultDataFolder(std::string_view product) {
    // XDG_DATA_HOME counts only when it is an absolute path; a relative one is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / product;
    // An empty HOME counts as unset. With XDG_DATA_HOME "data" and HOME "/home/p", the result is
    // "/home/p/.local/share" plus the product.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / product;
    return std::nullopt;
}

std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Checked first so that a plain file in the way gets its own sentence instead of the system's
    // message from creating folders.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        return fmt::format(
            "The data folder {} is a file, not a folder; pass another one with --data-dir DIR.",
            folder.string());
    std::filesystem::create_directories(folder, error);
    if (error)
        return fmt::format("The data folder {} cannot be created ({}); pass another one with --data-dir DIR.",
                           folder.string(), error.message());
    const auto probe = folder / ".write-test";
    if (!WriteFileAtomically(probe, "ok")) {
        return fmt::format(
            "The data folder {} cannot be written to; fix its permissions or pass another one "
            "with --data-dir DIR.",
            folder.string());
    }
    std::filesystem::remove(probe, error);
    return std::nullopt;
}

}  // namespace engine
