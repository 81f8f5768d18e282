#pragma once

// The save record as JSON text, and the errors of reading it back.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

/// A save text that does not read as the record: not JSON, nested too deep, a member of the wrong
/// kind. The message names where (a member path or a byte offset), never the values around it, so
/// it can be logged without leaking what the save holds.
class SaveLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How deep a save text may nest; deeper counts as unreadable.
inline constexpr std::size_t MaxSaveJsonDepth = 32;

/// The compact JSON text of a record: members by name in declaration order, each `SaveDictionary`
/// as {"pairs": [{"key", "value"}...]}. An amount that has become infinite or not a number is
/// written as the nearest finite value (0 for not a number), so one bad sum never spoils the file.
///
/// Defined for the game's record by the source that includes "SaveJson.h" and instantiates it.
template <typename T>
std::string SerializeSave(const T& save);

/// The record a save text describes. Members the text lacks or gives as null keep what the record's
/// constructor gives them (an optional becomes empty); members it does not know are ignored.
/// Throws `SaveLoadError`.
template <typename T>
T DeserializeSave(std::string_view json);

}  // namespace core
