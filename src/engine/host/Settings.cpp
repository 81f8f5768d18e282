/*
 * Loads a YAML file into a flat map from dotted keys to texts and answers lookups from that map.
 * Problems with the file surface at load as a `runtime_error` that names it.
 */
#include "engine/host/Settings.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <stdexcept>

namespace engine {
namespace {

// Walks nested maps and joins their keys with dots: `name` under `window` is stored as
// "window.name". A key without a value is skipped and so counts as missing, while a list is
// refused.
void Flatten(const YAML::Node& node, const std::string& prefix, const std::filesystem::path& file,
             std::map<std::string, std::string, std::less<>>& out) {
    if (node.IsMap()) {
        for (const auto& entry : node) {
            const auto key = entry.first.as<std::string>();
            Flatten(entry.second, prefix.empty() ? key : prefix + "." + key, file, out);
        }
    } else if (node.IsScalar()) {
        // Keeps the text as it stands, so a version of 1.10 does not turn into the number 1.1.
        out[prefix] = node.Scalar();
    } else if (!node.IsNull()) {
        throw std::runtime_error(fmt::format("{}:{}: the setting \"{}\" must be a value or a map",
                                             file.string(), node.Mark().line + 1, prefix));
    }
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    Settings settings;
    settings._file = file;
    // `BadFile` is itself a `YAML::Exception`, so it has to be caught first. Marks count lines
    // from 0, hence the added 1.
    try {
        Flatten(YAML::LoadFile(file.string()), "", file, settings._values);
    } catch (const YAML::BadFile&) {
        throw std::runtime_error(fmt::format("{}: the settings file cannot be read", file.string()));
    } catch (const YAML::Exception& error) {
        throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), error.mark.line + 1, error.msg));
    }
    return settings;
}

std::optional<std::string> Settings::Find(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

const std::string& Settings::Get(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end())
        throw std::runtime_error(fmt::format("{}: the setting \"{}\" is missing", _file.string(), key));
    return found->second;
}

}  // namespace engine
