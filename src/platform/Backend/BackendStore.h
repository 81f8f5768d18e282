#pragma once

// The local backend's SQLite file.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

struct sqlite3;

namespace platform {

/// The local backend's one SQLite file: accounts and their linked providers, the JSON tree, the
/// remote parameters, and the short-lived credentials that the local platform sign-in hands out
/// (it stands for the online world, so both sides share it). Several processes may open the same
/// file: it runs in WAL mode, a busy file is waited for, and every read-modify-write is one
/// immediate transaction. Values reach SQL only through bound parameters.
///
/// One connection, used by one thread at a time; share the store between services and workers.
class BackendStore {
public:
    /// Opens the file, creating it and its tables when needed; throws `BackendError` when it cannot.
    explicit BackendStore(std::filesystem::path file);
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    const std::filesystem::path& File() const { return _file; }

    /// The operator's console: remote parameters, each a JSON text that games read by name.
    void SetRemoteParameter(std::string_view name, std::string_view value);
    void RemoveRemoteParameter(std::string_view name);

private:
    friend class SqlTransaction;
    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    std::mutex _mutex;
};

}  // namespace platform
