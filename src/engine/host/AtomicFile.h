#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `file` with `contents` so that a crash or a power cut at any moment leaves either the
/// old file or the new one, never a mix: the bytes go to a temporary file beside it, are flushed
/// to the disk, and the temporary file is renamed over the old one; then the folder itself is
/// flushed so the rename survives too. Returns an error sentence when the disk refuses.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

/// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine
