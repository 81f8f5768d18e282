/*
 * Saves a file by writing a complete sibling and renaming it over the target, and reads files back
 * whole. Each step of a save must succeed before the next starts, and failures come back as text
 * instead of exceptions.
 */
#include "engine/host/AtomicFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {
namespace {

std::string Reason() { return std::strerror(errno); }

/// Closes a descriptor on every path out.
struct Descriptor {
    // Negative means nothing to close, which covers a failed open and a descriptor handed over
    // elsewhere.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::optional<std::string> WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        // A write may take only part of the data: if 4 of 10 bytes go out, the loop continues with
        // the other 6. An interrupted call is retried.
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Reason();
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // Staying in the target's folder keeps the rename within one file system, where it is atomic;
    // "a.yaml" becomes "a.yaml.tmp".
    const auto temporary = std::filesystem::path(file).concat(".tmp");
    // Callers pass the reason already as text, so the unlink here cannot overwrite the errno it
    // came from.
    const auto fail = [&](std::string_view step, const std::string& reason) {
        ::unlink(temporary.c_str());
        return fmt::format("{} could not be saved ({}: {})", file.string(), step, reason);
    };
    {
        Descriptor out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (out.fd < 0) return fail("open", Reason());
        if (auto error = WriteAll(out.fd, contents)) return fail("write", *error);
        if (::fsync(out.fd) != 0) return fail("flush", Reason());
        // Ownership is released first so the destructor cannot close the same number twice.
        const int fd = std::exchange(out.fd, -1);
        if (::close(fd) != 0) return fail("close", Reason());
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("rename", Reason());
    Descriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // An error here comes after the rename, so the new contents are already in place.
    if (directory.fd < 0 || ::fsync(directory.fd) != 0)
        return fmt::format("{} was saved but its folder could not be flushed: {}", file.string(), Reason());
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(contents).str();
}

}  // namespace engine
