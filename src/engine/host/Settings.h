#pragma once

// The build's settings, read from settings.yaml.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The build's settings from `settings.yaml`: who makes the game, what it is called, its version,
/// and the outside addresses it opens. Nested maps are reached with dotted keys ("links.store").
class Settings {
public:
    /// Reads the file; throws `std::runtime_error` naming the file and line of a mistake.
    static Settings Load(const std::filesystem::path& file);

    /// The text of a setting, or nothing when the file does not have it.
    std::optional<std::string> Find(std::string_view key) const;
    /// The text of a setting; throws `std::runtime_error` naming the key when it is missing.
    const std::string& Get(std::string_view key) const;

    const std::string& Company() const { return Get("company"); }
    const std::string& Product() const { return Get("product"); }
    const std::string& Identifier() const { return Get("identifier"); }
    const std::string& Version() const { return Get("version"); }
    const std::string& Platform() const { return Get("platform"); }

private:
    std::filesystem::path _file;
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace engine
