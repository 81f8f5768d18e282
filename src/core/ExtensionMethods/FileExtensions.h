#pragma once

// Making sure a file's folder exists before writing to it.

#include <string_view>

namespace core::FileExtensions {

/// Makes sure the folder that holds `folder` exists: everything before the path's last separator
/// is created, with any missing folders above it. The last part itself is never created, so
/// "saves/slot1" makes "saves" only. An empty path, a bare name or a root does nothing; a failure
/// of the file system throws `std::filesystem::filesystem_error`.
void CreateDirectoryIfNotExists(std::string_view folder);

}  // namespace core::FileExtensions
