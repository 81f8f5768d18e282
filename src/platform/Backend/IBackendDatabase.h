#pragma once

// The backend's JSON database, as the game reads and writes it.

#include "engine/tasks/Task.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// One child of a node: its key and its value as JSON text.
struct DatabaseChild {
    std::string Key;
    std::string Json;
};

/// The backend's JSON tree, addressed by paths of keys joined with '/' ("users/<uid>/meta"). Values
/// go in and come out as JSON texts; a string value is a JSON string, so `"\"text\""`. Arrays are
/// kept as objects keyed "0", "1", ...; null and empty objects are no value at all, so setting one
/// removes the node, and a node with no leaves below it does not exist.
///
/// A signed-in user reaches only `users/<their id>` and what is below it; any other path, or any
/// path with nobody signed in, fails with `PermissionDenied`. A key is 1 to 768 bytes without
/// '/', '.', '#', '$', '[', ']' or control characters. Calls complete on the main thread in a
/// frame's task phase and fail by throwing `BackendError`; each write is atomic.
class IBackendDatabase {
public:
    virtual ~IBackendDatabase() = default;

    /// The value at `path` as JSON text, or nothing when there is none.
    virtual engine::Task<std::optional<std::string>> Get(std::string path) = 0;
    /// The children of `path` in key order (plain byte order, which is creation order for push keys).
    virtual engine::Task<std::vector<DatabaseChild>> GetOrderedByKey(std::string path) = 0;
    /// Replaces the value at `path` and everything below it.
    virtual engine::Task<> Set(std::string path, std::string json) = 0;
    /// Replaces the given children of `path` together, leaving the others; a child's key may be a
    /// relative path.
    virtual engine::Task<> UpdateChildren(std::string path, std::vector<DatabaseChild> children) = 0;
    virtual engine::Task<> Remove(std::string path) = 0;

    /// A new key for a child, made here without asking the backend: keys sort in the order they
    /// were made, by the wall clock and then by a counter, also when the clock steps back.
    virtual std::string NewPushKey() = 0;
};

/// Joins keys into a path: `ChildPath({"users", uid, "backup", key})`.
std::string ChildPath(std::initializer_list<std::string_view> keys);

}  // namespace platform
