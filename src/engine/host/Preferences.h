#pragma once

// The small key-value store kept beside the save, for settings outside it.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A small key-value store of integers, numbers and texts, kept in one file of the data folder.
/// Every change is written at once and atomically, so a crash loses nothing that was set and never
/// leaves a half-written file. A file that is missing, unreadable or damaged counts as empty; it is
/// replaced on the next change.
///
/// Reading a key as another kind than it was stored with gives the fallback, as for a missing key.
class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.json";

    /// Reads the store in `folder`.
    explicit Preferences(std::filesystem::path folder);

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;
    void Set(std::string_view key, Value value);
    void Write() const;

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace engine
