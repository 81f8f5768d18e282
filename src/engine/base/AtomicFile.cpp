/*
 * Replaces a file by writing a temporary one beside it, syncing that and renaming it over the
 * target, so a reader opening the path finds the old content or the new, not a partial write. The
 * optional callback can make any step fail as if the disk were full. A separate function reads a
 * whole file up to a size limit.
 */
#include "engine/base/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// One fixed name per file: a write cut short leaves at most one stray beside it, which the next
// write replaces.
std::string TemporaryName(const std::filesystem::path& path) { return path.filename().string() + ".tmp"; }

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                         const std::function<bool(FileStep)>& fault) {
    // The temporary file shares the target's folder because rename cannot cross file systems.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const auto temporary = folder / TemporaryName(path);
    int descriptor = -1;
    auto fail = [&](std::string_view step) {
        // Saved first, since building the message and closing may change errno.
        const int code = errno ? errno : EIO;
        if (error) *error = std::string(step) + " failed for " + path.string() + ": " + std::strerror(code);
        if (descriptor >= 0) ::close(descriptor);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    };
    auto faulted = [&](FileStep step) {
        if (fault && fault(step)) {
            errno = ENOSPC;
            return true;
        }
        return false;
    };

    errno = 0;
    if (faulted(FileStep::Open)) return fail("opening the temporary file");
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return fail("opening the temporary file");

    if (faulted(FileStep::Write)) return fail("writing");
    for (std::size_t written = 0; written < bytes.size();) {
        // A write may accept fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail("writing");
        }
        written += static_cast<std::size_t>(count);
    }
    if (faulted(FileStep::Sync) || ::fsync(descriptor) != 0) return fail("syncing");
    const int closing = descriptor;
    // Cleared before closing, so a failed close does not make fail close the same number again.
    descriptor = -1;
    if (faulted(FileStep::Close) || ::close(closing) != 0) return fail("closing");
    // Comes after the sync, so the new name does not point to data that has yet to reach the disk.
    if (faulted(FileStep::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0) return fail("renaming");

    // The rename is durable only once the folder is synced; the new content is in place either way.
    if (faulted(FileStep::SyncFolder)) return fail("syncing the folder");
    // Errors from here on are ignored and the result is still true.
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string content;
    char buffer[65536];
    while (file) {
        file.read(buffer, sizeof buffer);
        // The last read usually comes up short and ends the loop, yet its bytes count, so they are
        // appended before the stream is tested again. Exactly maxBytes is accepted; an empty file
        // gives an empty string, not nullopt.
        content.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (content.size() > maxBytes) return std::nullopt;
    }
    if (file.bad()) return std::nullopt;
    return content;
}

}  // namespace engine
