/*
 * Converts a save record to JSON text and back by walking its described members at compile time.
 * Writing goes from the record through ToJson to Dump; reading goes through Parse, which limits
 * nesting, and then FromJson, which fills a default-built record in place. Both directions pick a
 * branch by the member's type and recurse into optionals, lists, dictionaries and nested records.
 * Reading tolerates absent and null members but throws SaveLoadError, naming the member's path,
 * for a value of the wrong type or range.
 */
#pragma once

// The save's JSON mapping. Heavy: only sources include this, the one that instantiates the record's
// `SerializeSave`/`DeserializeSave` and the save game's own sources.

#include "core/SaveGame/SaveDictionary.h"
#include "core/SaveGame/SaveSerializer.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace core::savejson {

using Json = nlohmann::ordered_json;

/// Parses a save text, refusing one nested deeper than `MaxSaveJsonDepth`. Throws `SaveLoadError`
/// with the byte offset only.
Json Parse(std::string_view text);
/// Compact text; text that is not valid UTF-8 is repaired rather than refused.
std::string Dump(const Json& json);
/// The text with the values at these JSON pointers replaced by a mask, for log lines.
std::string Redact(std::string_view text, const std::vector<std::string>& pointers);

// These traits let the `if constexpr` chains below recognise a template such as a vector whatever
// its element type; the primary template says no and the partial specialisation says yes. Only
// dictionaries with text keys match.
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsDictionary : std::false_type {};
template <typename V>
struct IsDictionary<SaveDictionary<std::string, V>> : std::true_type {};

// JSON has no NaN or infinity, and the library would write them as null, which reads back as the
// member's default. NaN becomes 0 and an infinity the largest finite double of its sign.
inline double Finite(double value) {
    if (std::isnan(value)) return 0.0;
    if (std::isinf(value))
        return value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    return value;
}

// A type that matches none of the earlier branches is taken for a record and must be described, or
// the build stops at the assertion.
template <typename T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(Finite(static_cast<double>(value)));
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToJson(element));
        return array;
    } else if constexpr (IsDictionary<T>::value) {
        // A dictionary is written as an object with a "pairs" list, for example
        // {"pairs":[{"key":"a","value":1}]}, so the order of the entries is kept. Indexes for
        // which GetPair returns null are skipped.
        Json pairs = Json::array();
        for (std::int32_t index = 0; index < value.Count(); ++index) {
            if (const auto* pair = value.GetPair(index)) {
                Json entry = Json::object();
                entry["key"] = pair->key;
                entry["value"] = ToJson(pair->value);
                pairs.push_back(std::move(entry));
            }
        }
        Json object = Json::object();
        object["pairs"] = std::move(pairs);
        return object;
    } else {
        static_assert(boost::describe::has_describe_members<T>::value,
                      "a save record describes its members with BOOST_DESCRIBE_STRUCT");
        Json object = Json::object();
        // Only public members declared by T itself are visited, not those of a base class. The
        // described name becomes the JSON key, so renaming a member makes older saves lose its
        // value on reading.
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto member) { object[member.name] = ToJson(value.*member.pointer); });
        return object;
    }
}

// The message carries the path and the expected kind but not the value, so save content stays out
// of the logs.
[[noreturn]] inline void Wrong(const std::string& path, std::string_view expected) {
    throw SaveLoadError("member " + (path.empty() ? std::string("(root)") : path) + " is not " +
                        std::string(expected));
}

template <typename T>
void FromJson(const Json& json, T& value, const std::string& path);

template <typename I>
I ReadInteger(const Json& json, const std::string& path) {
    // Has to be tested first, because the library's is_number_integer is also true for unsigned
    // numbers, and a value above the signed 64-bit maximum would turn negative in the branch
    // below.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) Wrong(path, "in range");
        return static_cast<I>(number);
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (number < 0) Wrong(path, "in range");
            return static_cast<I>(number);
        } else {
            if (number < std::numeric_limits<I>::min() || number > std::numeric_limits<I>::max())
                Wrong(path, "in range");
            return static_cast<I>(number);
        }
    }
    if (json.is_number_float()) {  // 3.0 is accepted for 3, a fraction is not
        const double number = json.get<double>();
        // The range is checked before the cast because converting an out-of-range double to an
        // integer is undefined. The upper bound is exclusive since the 64-bit maximum rounds up to
        // 2^63 as a double, which no longer fits. So 1e3 reads as 1000, while 2.5 is refused.
        if (!std::isfinite(number) || std::trunc(number) != number ||
            number < static_cast<double>(std::numeric_limits<I>::min()) ||
            number >= static_cast<double>(std::numeric_limits<I>::max()))
            Wrong(path, "a whole number in range");
        return static_cast<I>(number);
    }
    Wrong(path, "a number");
}

// Fills `value` in place and recurses with a longer path for each level. After a throw the value
// may be partly filled, so the caller should discard it.
template <typename T>
void FromJson(const Json& json, T& value, const std::string& path) {
    // Optionals come before the general null case: for them null means empty, whereas for other
    // types it leaves the value alone.
    if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner{};
            FromJson(json, inner, path);
            value = std::move(inner);
        }
    } else if (json.is_null()) {
        // A member given as null keeps what the record's constructor gave it.
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) Wrong(path, "true or false");
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadInteger<T>(json, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) Wrong(path, "a number");
        value = static_cast<T>(Finite(json.get<double>()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) Wrong(path, "a text");
        value = json.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) Wrong(path, "a list");
        value.clear();
        std::size_t index = 0;
        for (const auto& element : json) {
            // Each element starts from its type's default, so a null in the list still adds an
            // element and later positions do not shift.
            typename T::value_type item{};
            FromJson(element, item, path + "[" + std::to_string(index++) + "]");
            value.push_back(std::move(item));
        }
    } else if constexpr (IsDictionary<T>::value) {
        if (!json.is_object()) Wrong(path, "a dictionary");
        value.Clear();
        const auto pairs = json.find("pairs");
        // A missing or null "pairs" gives an empty dictionary, not an error.
        if (pairs != json.end() && !pairs->is_null()) {
            if (!pairs->is_array()) Wrong(path + ".pairs", "a list");
            std::size_t index = 0;
            for (const auto& element : *pairs) {
                // The path names the exact entry, for example "items.pairs[2]", and ".key" or
                // ".value" is added for a fault inside it.
                const std::string at = path + ".pairs[" + std::to_string(index++) + "]";
                if (!element.is_object()) Wrong(at, "a key and a value");
                const auto key = element.find("key");
                if (key == element.end() || !key->is_string()) Wrong(at + ".key", "a text");
                typename T::Pair pair{};
                pair.key = key->template get<std::string>();
                // An entry without "value" is still added, with the default value for its type.
                if (const auto found = element.find("value"); found != element.end())
                    FromJson(*found, pair.value, at + ".value");
                value.AppendRead(std::move(pair.key), std::move(pair.value));
            }
        }
        // Runs once after the last pair has been appended, and also when there were none.
        value.Init();
    } else {
        if (!json.is_object()) Wrong(path, "a record");
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto member) {
                const auto found = json.find(member.name);
                // A member absent from the text keeps its default, so a save written before the
                // member existed still loads. Keys in the text that match no member are never
                // looked up, and so are ignored.
                if (found == json.end()) return;
                FromJson(*found, value.*member.pointer,
                         path.empty() ? member.name : path + "." + member.name);
            });
    }
}

}  // namespace core::savejson

namespace core {

// Needs the record's full description, so it is instantiated in a source that includes this
// header.
template <typename T>
std::string SerializeSave(const T& save) {
    return savejson::Dump(savejson::ToJson(save));
}

template <typename T>
T DeserializeSave(std::string_view json) {
    const savejson::Json parsed = savejson::Parse(json);
    // Without this check a text of just "null" would pass, since FromJson leaves the value alone
    // for null, and would load as a default record.
    if (!parsed.is_object()) throw SaveLoadError("the save is not a JSON object");
    // The defaults set here are what absent and null members keep. On an exception this local
    // record is dropped, so the caller never sees a half-read save.
    T save{};
    savejson::FromJson(parsed, save, "");
    return save;
}

}  // namespace core
