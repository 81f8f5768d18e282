#pragma once

// The cloud save: upload, backups, and taking or keeping the cloud copy.

#include "core/SaveGame/SaveGameService.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "engine/tasks/Task.h"
#include "game/Online/Authentication.h"
#include "game/Online/CloudSaveRules.h"
#include "game/SaveGame/Save.h"

#include <boost/describe/class.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace core {
class IAppStateHandler;
class IPopupService;
}  // namespace core
namespace engine {
class Preferences;
class Time;
}  // namespace engine
namespace platform {
class IBackendDatabase;
}

namespace game {

/// Keeps a copy of the save in the backend's database under the signed-in user: at each
/// authentication change the conflict rules decide between the device's save and the cloud copy;
/// while active, every local write is uploaded when the cloud copy is older. Before a copy is
/// replaced it is backed up (the newest three backups per user are kept). Taking the cloud copy
/// overwrites the local save file and restarts the game.
class CloudSaveUpdater final : public IConflictResolution,
                               public engine::IInitializable,
                               public engine::IDisposable {
public:
    using Restart = std::function<void()>;

    CloudSaveUpdater(core::SaveGameService<Save>& saveService, IAuthenticationEvents& authenticationEvents,
                     core::IPopupService& popupService, core::IAppStateHandler& appStateHandler,
                     ICommandApplier& commandApplier, platform::IBackendDatabase& database,
                     engine::Time& time, engine::Preferences& preferences);
    ~CloudSaveUpdater() override { Dispose(); }

    /// Replaces the reload into the entry scene that follows taking the cloud copy.
    void SetRestart(Restart restart) { _restart = std::move(restart); }

    void Initialize() override;
    void Dispose() override;

    core::IPopupService& PopupService() override { return _popupService; }
    ICommandApplier& CommandApplier() override { return _commandApplier; }
    void ActivateCloudSave() override;
    void ResolveConflict(bool useCloudSave, const CloudSaveMetadata& metadata) override;
    void DeactivateCloudSave() { _uploadLoop.reset(); }

    bool IsActive() const { return _uploadLoop != nullptr; }
    bool IsListening() const { return _listening; }
    /// No check, choice or upload is at work: what it does next waits for a sign-in or a write.
    bool IsSettled() const { return _working == 0; }

    /// A user id that can stand as one key of a database path.
    static bool IsPlainKey(std::string_view id);

private:
    struct Cached {
        CloudSaveMetadata meta;
        std::string text;
    };
    /// Counts a piece of work while it lives: it ends with its task, however the task ends.
    struct Working {
        explicit Working(int& count) : count(count) { ++count; }
        ~Working() { --count; }
        Working(const Working&) = delete;
        Working& operator=(const Working&) = delete;
        int& count;
    };
    struct CloudMeta {
        bool present = false;  // a node exists, readable or not
        std::optional<CloudSaveMetadata> meta;
    };

    void OnSavedLocally(const std::string& text);
    Cached CurrentCopy();
    std::optional<std::string> UserId() const;
    void Listen() { _listening = true; }
    engine::Task<> Check();
    engine::Task<> UploadLoop();
    engine::Task<> ResolveAsCloud(std::string uid, CloudSaveMetadata metadata);
    engine::Task<> ResolveAsLocal(std::string uid, CloudSaveMetadata metadata);
    engine::Task<CloudMeta> FetchMeta(std::string uid);
    engine::Task<std::optional<std::string>> FetchSave(std::string uid);
    engine::Task<> Backup(std::string uid, std::string metaJson, std::string saveText);
    engine::Task<> LimitNodeCount(std::string uid);
    engine::Task<> UpdateCloudSave(std::string uid);
    engine::Task<> BackupCloudBeforeFirstUpload(std::string uid);
    bool ReadableSave(const std::string& text) const;

    core::SaveGameService<Save>& _saveService;
    IAuthenticationEvents& _authenticationEvents;
    core::IPopupService& _popupService;
    core::IAppStateHandler& _appStateHandler;
    ICommandApplier& _commandApplier;
    platform::IBackendDatabase& _database;
    engine::Time& _time;
    engine::Preferences& _preferences;
    Restart _restart;

    std::mutex _cacheMutex;
    std::optional<Cached> _cache;
    std::atomic<int> _localWrites{0};
    bool _listening = false;
    int _working = 0;
    /// The cloud copy of the signed-in user was never seen here (another user's save, or a meta
    /// that does not read): it is kept as a backup before this device first overwrites it.
    bool _backupCloudFirst = false;
    std::unique_ptr<engine::Lifetime> _uploadLoop;
    engine::Disposable _savedSubscription;
    engine::Disposable _authenticationSubscription;
    engine::Lifetime _lifetime;
    bool _disposed = false;

    BOOST_DESCRIBE_CLASS(CloudSaveUpdater, (IConflictResolution, engine::IInitializable, engine::IDisposable),
                         (), (), ())
};

}  // namespace game
