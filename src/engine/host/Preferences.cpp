/*
 * Keeps integers, floats and texts in a map in memory and mirrors it to one JSON file. The file is
 * read once, in the constructor; the getters answer from the map alone. A change goes into the map
 * first and then rewrites the whole file, so a failed write is logged while the new value stays
 * readable for this run.
 */
#include "engine/host/Preferences.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using Json = nlohmann::json;

}  // namespace

Preferences::Preferences(std::filesystem::path folder) : _file(std::move(folder) / FileName) {
    const auto text = ReadWholeFile(_file);
    if (!text) return;
    // With exceptions off, broken JSON yields a discarded value, which is not an object. It
    // therefore meets the same check as valid JSON of the wrong shape, such as a list.
    const Json document = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) {
        log::Warning("[Preferences] {} is damaged and counts as empty", _file.string());
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            // A number such as 3000000000, above the `int` maximum of 2147483647, is left out
            // rather than cut down, and its key then reads as missing.
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                _values.emplace(key, static_cast<int>(number));
        } else if (value.is_number_float()) {
            // The kind survives a round trip: a float of 2 is written as 2.0, with its decimal
            // point, and so is not read back as an integer.
            _values.emplace(key, value.get<float>());
        } else if (value.is_string()) {
            _values.emplace(key, value.get<std::string>());
        }
    }
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto found = _values.find(key);
    if (found == _values.end()) return fallback;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto found = _values.find(key);
    if (found == _values.end()) return fallback;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no room for these; storing them would damage the file for every other key.
    if (!std::isfinite(value)) {
        log::Error("[Preferences] \"{}\" cannot hold {}", key, value);
        return;
    }
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::Set(std::string_view key, Value value) {
    auto found = _values.find(key);
    // Setting an equal value skips the write. Variants are equal only when they hold the same
    // kind, so replacing the integer 1 with the float 1.0 still counts as a change.
    if (found != _values.end() && found->second == value) return;
    _values.insert_or_assign(std::string(key), std::move(value));
    Write();
}

void Preferences::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    Write();
}

void Preferences::DeleteAll() {
    _values.clear();
    Write();
}

void Preferences::Write() const {
    Json document = Json::object();
    // `key` is captured by an initializer because C++17 does not let a lambda capture a structured
    // binding directly.
    for (const auto& [key, value] : _values)
        std::visit([&, &key = key](const auto& held) { document[key] = held; }, value);
    // Invalid UTF-8 in a text is replaced rather than refused, so one bad value cannot block the rest.
    const auto text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (std::string error; !WriteFileAtomically(_file, text, &error)) log::Error("[Preferences] {}", error);
}

}  // namespace engine
