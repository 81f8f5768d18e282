#pragma once

// Save versions and the migrations that bring an old save up to date.

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <compare>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// A dotted version number of two to four non-negative parts ("1.0", "1.2.3.4"); missing parts
/// compare as 0, so "1.2" equals "1.2.0.0". It prints with the parts it was written with.
struct SaveVersion {
    std::array<unsigned long long, 4> parts{};
    std::size_t written = 4;  // how many parts the text gave

    static std::optional<SaveVersion> Parse(std::string_view text);
    std::string ToString() const;
    std::strong_ordering operator<=>(const SaveVersion& other) const { return parts <=> other.parts; }
    bool operator==(const SaveVersion& other) const { return parts == other.parts; }
};

/// One step that upgrades the text of a save written before `Version()`; it changes the parsed
/// text in place. Steps are listed oldest first.
class MigrateToVersion {
public:
    virtual ~MigrateToVersion() = default;
    virtual SaveVersion Version() const = 0;
    virtual void Execute(nlohmann::ordered_json& save) = 0;
};

/// Brings an older save text up to the running version before it is read.
namespace MigrationExecutor {

inline constexpr std::string_view DefaultVersion = "0.0.0";

/// Runs every step newer than the text's "Version" (a text without one counts as 0.0.0), then
/// stamps the running version. Throws `SaveLoadError` for a text that is not a JSON object or whose
/// version is not a version number, and passes on a failing step's error after logging it.
std::string Migrate(std::string_view json, std::string_view appVersion,
                    const std::vector<std::unique_ptr<MigrateToVersion>>& steps = {});

}  // namespace MigrationExecutor

}  // namespace core
