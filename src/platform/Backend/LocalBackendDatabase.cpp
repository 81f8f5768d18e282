/*
 * Keeps a JSON tree as rows of the `nodes` table, one per scalar leaf, keyed by its full path. A
 * call passes its path through `Reachable`, takes its scripted outcome, then runs one transaction
 * on a worker. `Get` and `GetOrderedByKey` rebuild the tree from rows through `ReadAt`; `Set`,
 * `UpdateChildren` and `Remove` all become child writes for `Write`, which hands them to
 * `WriteAt`. Both directions rely on no row having another row below its path.
 */
#include "platform/Backend/LocalBackendDatabase.h"

#include "platform/Backend/BackendError.h"
#include "platform/Backend/BackendStore.h"
#include "platform/Backend/IBackendAuth.h"
#include "platform/Backend/Scripted.h"
#include "platform/Backend/Sql.h"

#include "engine/tasks/Time.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform {
namespace {

using Json = nlohmann::json;
using Kind = SqlTransaction::Kind;

constexpr std::size_t MaxKeyBytes = 768;
constexpr std::size_t MaxDepth = 32;

// Checks one key, not a path. '/' is refused because it separates keys in stored paths. Reading
// bytes as unsigned lets UTF-8 bytes from 0x80 up pass the control character test.
bool IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > MaxKeyBytes) return false;
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) return false;
        if (c == '/' || c == '.' || c == '#' || c == '$' || c == '[' || c == ']') return false;
    }
    return true;
}

/// The keys of a path, without the slashes at its ends; throws for an empty key or a bad one.
std::vector<std::string> SplitPath(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    std::vector<std::string> keys;
    // A path that is empty or only slashes yields no keys instead of an error; `UpdateChildren`
    // relies on this to spot a child without a key.
    if (path.empty()) return keys;
    std::size_t start = 0;
    while (true) {
        // Two slashes in a row make `find` return `start` itself, so the key is empty and refused:
        // "users//a" gives "users", then an empty key, and throws.
        const std::size_t end = path.find('/', start);
        const std::string_view key =
            path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (!IsValidKey(key))
            throw BackendError(BackendErrorCode::InvalidPath, "a path has an empty or forbidden key");
        keys.emplace_back(key);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (keys.size() > MaxDepth) throw BackendError(BackendErrorCode::InvalidPath, "a path is too deep");
    return keys;
}

std::string Join(const std::vector<std::string>& keys) {
    std::string path;
    for (const auto& key : keys) {
        if (!path.empty()) path += '/';
        path += key;
    }
    return path;
}

// Appends a (path, JSON text) pair to `leaves` for each scalar. Nulls and empty objects or arrays
// add nothing, so they read back as absent. Array items are stored under their index:
// `{"a":[5,6]}` at "users/u1" gives "users/u1/a/0" = 5 and "users/u1/a/1" = 6, which reads back as
// an object with the keys "0" and "1".
void Flatten(const Json& value, const std::string& path, std::size_t depth,
             std::vector<std::pair<std::string, std::string>>& leaves) {
    // `depth` starts at the number of keys in the path, so the limit covers path and value
    // together: below a path of 2 keys a value may nest 30 levels further.
    if (depth > MaxDepth) throw BackendError(BackendErrorCode::InvalidData, "a value is nested too deep");
    if (value.is_null()) return;
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!IsValidKey(key))
                throw BackendError(BackendErrorCode::InvalidData, "a value has a forbidden key");
            Flatten(child, path + "/" + key, depth + 1, leaves);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            Flatten(value[i], path + "/" + std::to_string(i), depth + 1, leaves);
    } else {
        leaves.emplace_back(path, value.dump());
    }
}

// Used for callers' values and for stored rows. With exceptions turned off the parser returns a
// discarded value, which is turned into a `BackendError` here.
Json ParseValue(const std::string& text) {
    auto value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) throw BackendError(BackendErrorCode::InvalidData, "a value is not JSON");
    return value;
}

// Rows below `path` lie between "path/" and "path0": '0' follows '/'.
constexpr const char* SubtreeCondition = "path = ?1 OR (path > ?2 AND path < ?3)";

// Returns null when no row matches. The range for "users/u1" runs from "users/u1/" to "users/u10",
// which leaves out siblings such as "users/u1-b" and "users/u10/x".
Json ReadAt(SqlTransaction& transaction, const std::string& path) {
    auto query = transaction.Prepare(std::string("SELECT path, value FROM nodes WHERE ") + SubtreeCondition);
    query.Bind(1, path).Bind(2, path + "/").Bind(3, path + "0");
    Json tree;
    while (query.Step()) {
        const std::string rowPath = query.Text(0);
        Json leaf = ParseValue(query.Text(1));
        // A row at the path itself is a scalar and the whole answer, since `WriteAt` leaves no
        // rows below a leaf.
        if (rowPath == path) return leaf;
        Json* node = &tree;
        std::size_t start = path.size() + 1;
        while (true) {
            const std::size_t end = rowPath.find('/', start);
            const std::string key =
                rowPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Walks the rest of the row's path, creating objects on the way. For "users/u1/a/b"
            // read at "users/u1" it makes "a", then "b", and puts the leaf there. The rows may
            // come in any order.
            if (!node->is_object()) *node = Json::object();
            node = &(*node)[key];
            if (end == std::string::npos) break;
            start = end + 1;
        }
        *node = std::move(leaf);
    }
    return tree;
}

// Replaces everything at and below the path. `keys` must not be empty; callers get them from a
// path that begins with users/<id>. A null value inserts nothing, which makes the write a removal.
void WriteAt(SqlTransaction& transaction, const std::vector<std::string>& keys, const Json& value) {
    const std::string path = Join(keys);
    transaction.Prepare(std::string("DELETE FROM nodes WHERE ") + SubtreeCondition)
        .Bind(1, path)
        .Bind(2, path + "/")
        .Bind(3, path + "0")
        .Run();
    // A leaf above the path gives way to the new subtree.
    std::string ancestor;
    // Stops before the last key, whose row the range delete has already covered. For
    // "users/u1/a/b" it clears exact rows at "users", "users/u1" and "users/u1/a", leaving b's
    // siblings alone. A leaf left at "users/u1/a" would hide the new rows from `ReadAt`.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        if (!ancestor.empty()) ancestor += '/';
        ancestor += keys[i];
        transaction.Prepare("DELETE FROM nodes WHERE path = ?1").Bind(1, ancestor).Run();
    }
    std::vector<std::pair<std::string, std::string>> leaves;
    Flatten(value, path, keys.size(), leaves);
    for (const auto& [leafPath, leaf] : leaves)
        transaction.Prepare("INSERT INTO nodes (path, value) VALUES (?1, ?2)")
            .Bind(1, leafPath)
            .Bind(2, leaf)
            .Run();
}

}  // namespace

// Joins keys without checking them; a forbidden key is refused only when a database call splits
// the path.
std::string ChildPath(std::initializer_list<std::string_view> keys) {
    std::string path;
    for (auto key : keys) {
        if (!path.empty()) path += '/';
        path += key;
    }
    return path;
}

LocalBackendDatabase::LocalBackendDatabase(std::shared_ptr<BackendStore> store, const IBackendAuth& auth,
                                           engine::Time& time, ServiceScript* script)
    : _store(std::move(store)), _auth(auth), _time(time), _script(script) {}

// Splitting comes first, so a malformed path is reported as `InvalidPath` even when nobody is
// signed in. "/users/u1/" becomes "users/u1" for user u1, while "users" alone is refused.
std::string LocalBackendDatabase::Reachable(std::string_view path) const {
    const auto keys = SplitPath(path);
    const auto user = _auth.CurrentUser();
    if (!user || keys.size() < 2 || keys[0] != "users" || keys[1] != user->Id)
        throw BackendError(BackendErrorCode::PermissionDenied, "a user may reach only users/<their id>");
    return Join(keys);
}

engine::Task<std::optional<std::string>> LocalBackendDatabase::Get(std::string path) {
    const std::string reachable = Reachable(path);
    const auto outcome = detail::Decide(_script, GetStep);
    co_await detail::BeforeWork(_time, outcome, GetStep);
    // The work holds its own reference to the store and a copy of the path, so the worker touches
    // no member of this object.
    auto work = [store = _store, reachable, outcome]() -> std::optional<std::string> {
        SqlTransaction read(*store, Kind::Read);
        Json value = ReadAt(read, reachable);
        if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(GetStep);
        // Nothing stored gives no value, never the text "null".
        if (value.is_null()) return std::nullopt;
        return value.dump();
    };
    auto result = co_await _time.RunOnWorker(work);
    co_return result;
}

engine::Task<std::vector<DatabaseChild>> LocalBackendDatabase::GetOrderedByKey(std::string path) {
    const std::string reachable = Reachable(path);
    const auto outcome = detail::Decide(_script, GetOrderedStep);
    co_await detail::BeforeWork(_time, outcome, GetOrderedStep);
    auto work = [store = _store, reachable, outcome] {
        SqlTransaction read(*store, Kind::Read);
        const Json value = ReadAt(read, reachable);
        if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(GetOrderedStep);
        std::vector<DatabaseChild> children;
        // A scalar or an absent path gives an empty list. Byte order puts "10" before "9".
        if (value.is_object())  // object keys are kept in byte order
            for (const auto& [key, child] : value.items()) children.push_back({key, child.dump()});
        return children;
    };
    auto result = co_await _time.RunOnWorker(work);
    co_return result;
}

engine::Task<> LocalBackendDatabase::Set(std::string path, std::string json) {
    std::vector<DatabaseChild> whole;
    // The empty key makes `Write` target the path itself: the slash it appends is trimmed again by
    // `SplitPath`.
    whole.push_back(DatabaseChild{std::string(), std::move(json)});
    co_await Write(SetStep, std::move(path), std::move(whole));
}

engine::Task<> LocalBackendDatabase::UpdateChildren(std::string path, std::vector<DatabaseChild> children) {
    // A key may be a path of its own, such as "a/b". An empty one would replace the whole node
    // instead of one child, so all keys are checked before anything is written.
    for (const auto& child : children)
        if (SplitPath(child.Key).empty())
            throw BackendError(BackendErrorCode::InvalidPath, "a child without a key");
    co_await Write(UpdateStep, std::move(path), std::move(children));
}

engine::Task<> LocalBackendDatabase::Remove(std::string path) {
    std::vector<DatabaseChild> nothing;
    // A JSON null flattens to no leaves, so only the deletes of `WriteAt` take effect.
    nothing.push_back(DatabaseChild{std::string(), std::string("null")});
    co_await Write(RemoveStep, std::move(path), std::move(nothing));
}

// `step` is captured as a bare pointer and read on the worker, so it must outlive the work;
// callers pass the class's constants.
engine::Task<> LocalBackendDatabase::Write(const char* step, std::string path,
                                           std::vector<DatabaseChild> children) {
    const std::string reachable = Reachable(path);
    const auto outcome = detail::Decide(_script, step);
    co_await detail::BeforeWork(_time, outcome, step);
    auto work = [store = _store, reachable, children = std::move(children), outcome, step] {
        // Paths and JSON are parsed before the transaction opens, so malformed input fails without
        // starting a write. Splitting the joined path applies the depth limit to base and child
        // key together.
        std::vector<std::pair<std::vector<std::string>, Json>> writes;
        for (const auto& child : children) {
            auto keys = SplitPath(reachable + "/" + child.Key);
            writes.emplace_back(std::move(keys), ParseValue(child.Json));
        }
        SqlTransaction write(*store, Kind::Write);
        // Children are written in the order given, so a later one wins where they overlap: "a" = 1
        // followed by "a/b" = 2 leaves only "a/b". `Commit` is reached only after all of them
        // succeed.
        for (const auto& [keys, value] : writes) WriteAt(write, keys, value);
        if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(step);
        write.Commit();
    };
    co_await _time.RunOnWorker(work);
}

// Reserves nothing in the store and checks no user. The order of keys rests on the state in
// `_pushKeys`, so it holds for keys made by this one object.
std::string LocalBackendDatabase::NewPushKey() { return _pushKeys.Next(_time.Clock().WallClockMs()); }

}  // namespace platform
