/*
 * Cuts a path at its last forward slash and creates the folders before it when they are missing.
 */
#include "core/ExtensionMethods/FileExtensions.h"

#include <filesystem>

namespace core::FileExtensions {

void CreateDirectoryIfNotExists(std::string_view folder) {
    if (folder.empty()) return;
    auto separator = folder.find_last_of('/');
    if (separator == std::string_view::npos) return;
    std::filesystem::path parent(folder.substr(0, separator));
    // A path such as "/saves" cuts to an empty parent.
    if (parent.empty()) return;
    if (!std::filesystem::exists(parent)) std::filesystem::create_directories(parent);
}

}  // namespace core::FileExtensions
