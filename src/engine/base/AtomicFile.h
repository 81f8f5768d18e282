#pragma once

// Writing a file so that a crash leaves either the old bytes or the new ones, never a mix.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The steps of an atomic write, named so that tests can make any one of them fail.
enum class FileStep { Open, Write, Sync, Close, Rename, SyncFolder };

/// Replaces `path` with `bytes` so that at every instant the file holds either the old content or
/// the new: a temporary file beside it is written and synced, renamed over it, and the folder is
/// synced. On failure the old file is untouched, the temporary is removed, and the error says which
/// step failed and why.
///
/// `fault`, when set, is asked before each step and makes the step fail when it returns true.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr, const std::function<bool(FileStep)>& fault = nullptr);

/// The whole content of a file, or nothing when it cannot be read. Reads at most `maxBytes`; a larger
/// file counts as unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = 256u * 1024u * 1024u);

}  // namespace engine
