#include "core/SaveGame/SaveJson.h"

namespace core::savejson {
namespace {

/// The deepest nesting of objects and arrays in `text`, found without building anything, so a
/// hostile text cannot make the parser or the tree's destruction recurse deeply.
bool NestsWithin(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return false;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace

Json Parse(std::string_view text) {
    if (!NestsWithin(text, MaxSaveJsonDepth)) throw SaveLoadError("the save nests too deeply");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // The library's message quotes the text around the fault; the offset is enough.
        throw SaveLoadError("the save is not valid JSON (at byte " + std::to_string(error.byte) + ")");
    } catch (const Json::exception& error) {
        throw SaveLoadError("the save is not valid JSON (error " + std::to_string(error.id) + ")");
    }
}

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string Redact(std::string_view text, const std::vector<std::string>& pointers) {
    Json json;
    try {
        json = Parse(text);
    } catch (const SaveLoadError&) {
        return "(unreadable)";
    }
    for (const auto& pointer : pointers) {
        const Json::json_pointer at(pointer);
        if (json.contains(at)) json[at] = "(hidden)";
    }
    return Dump(json);
}

}  // namespace core::savejson
