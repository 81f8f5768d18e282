#pragma once

// Recording what local services were sent, one JSON line each.

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

/// Keeps what a local service was sent, one JSON object a line, in `services/<name>.jsonl` of the data
/// folder. When a file passes its cap it is moved to `<name>.jsonl.1` (replacing the older one) and a
/// new file begins, so the folder never holds more than twice the cap per service.
class ServiceRecorder {
public:
    static constexpr std::size_t DefaultCapBytes = 1024u * 1024u;

    ServiceRecorder(std::filesystem::path dataFolder, std::string name,
                    std::size_t capBytes = DefaultCapBytes);

    /// Appends one line; `jsonObject` must be a complete JSON object without line breaks.
    void Record(std::string_view jsonObject);
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::size_t _capBytes;
    std::mutex _mutex;
};

}  // namespace platform
