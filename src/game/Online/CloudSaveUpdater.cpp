/*
 * Keeps a signed-in player's save in the backend database under `users/<uid>`, with `meta` and
 * `save` for the current copy and `backup` and `backupIds` for replaced ones. A sign-in change
 * runs `Check`, which hands the cloud and local metas to `ConflictSolver`; the chosen rule calls
 * back into `ActivateCloudSave` or `ResolveConflict`, or only shows a popup. Once active,
 * `UploadLoop` wakes when local writes have been counted and uploads if the cloud copy is behind.
 * The last written text is cached under a mutex because it arrives on the save loop's thread, and
 * the write counter is atomic for the same reason.
 */
#include "game/Online/CloudSaveUpdater.h"

#include "core/Analytics/IAnalyticsService.h"
#include "core/DiExtensions/AppStateHandler.h"
#include "core/Popups/IPopupService.h"
#include "core/SaveGame/SaveJson.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/base/Log.h"
#include "engine/host/Preferences.h"
#include "engine/tasks/Time.h"
#include "platform/Backend/IBackendDatabase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>

namespace game {

namespace {
constexpr const char* Owner = "CloudSaveUpdater";

// Meta and save are themselves JSON, but are stored as one string value each, so they are encoded
// a second time: {"a":1} is sent as "{\"a\":1}". `StringValue` undoes this layer.
std::string JsonString(const std::string& text) { return nlohmann::json(text).dump(); }

/// A database value that should be a string; nothing when it is missing or of another kind.
std::optional<std::string> StringValue(const std::optional<std::string>& json) {
    if (!json) return std::nullopt;
    const auto parsed = nlohmann::json::parse(*json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_string()) return std::nullopt;
    return parsed.get<std::string>();
}

// Plain functions, not inside the coroutines: braced lists there trip a code-generation fault of GCC 12.
std::string UserPath(const std::string& uid, std::string_view child) {
    return platform::ChildPath({"users", uid, child});
}
std::string UserPath(const std::string& uid, std::string_view child, std::string_view key) {
    return platform::ChildPath({"users", uid, child, key});
}
// A readable meta is kept, rewritten in the form of `ToJson`. The fallback takes counter and
// version from the save text, but its time is the moment of this call.
std::string DescribeCloudCopy(const std::optional<std::string>& metaValue, const std::string& save) {
    const std::optional<std::string> text = StringValue(metaValue);
    const std::optional<game::CloudSaveMetadata> meta =
        text ? game::CloudSaveMetadata::Parse(*text) : std::nullopt;
    return meta ? meta->ToJson() : game::CloudSaveMetadata::FromSaveText(save).ToJson();
}
std::string UserRoot(const std::string& uid) { return platform::ChildPath({"users", uid}); }
std::vector<platform::DatabaseChild> MetaAndSave(const std::string& metaJson, const std::string& saveText) {
    std::vector<platform::DatabaseChild> children;
    children.push_back({"meta", JsonString(metaJson)});
    children.push_back({"save", JsonString(saveText)});
    return children;
}
}  // namespace

CloudSaveUpdater::CloudSaveUpdater(core::SaveGameService<Save>& saveService,
                                   IAuthenticationEvents& authenticationEvents,
                                   core::IPopupService& popupService, core::IAppStateHandler& appStateHandler,
                                   ICommandApplier& commandApplier, platform::IBackendDatabase& database,
                                   engine::Time& time, engine::Preferences& preferences)
    : _saveService(saveService),
      _authenticationEvents(authenticationEvents),
      _popupService(popupService),
      _appStateHandler(appStateHandler),
      _commandApplier(commandApplier),
      _database(database),
      _time(time),
      _preferences(preferences),
      _restart([] { core::GameSceneHelper::ReloadGame("Entry"); }) {}

// The id becomes one segment of a database path, so a `/` in it would address another node: "a/b"
// would be child b of user a. The length limit counts bytes, not characters.
bool CloudSaveUpdater::IsPlainKey(std::string_view id) {
    if (id.empty() || id.size() > 768) return false;
    for (const char c : id) {
        // The cast matters where `char` is signed: bytes of a multi-byte character would be
        // negative, fall below 0x20 and be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '/' || c == '.' || c == '#' || c == '$' || c == '[' ||
            c == ']')
            return false;
    }
    return true;
}

void CloudSaveUpdater::Initialize() {
    _savedSubscription =
        _saveService.OnSavedLocaly([this](const std::string& text) { OnSavedLocally(text); });
    // Seeds the cache with the save already on disk. It does not raise `_localWrites`, so this
    // alone triggers no upload.
    if (std::string text = _saveService.GetSaveJson(); !text.empty()) {
        std::lock_guard lock(_cacheMutex);
        // Members of a braced list are evaluated left to right, so the meta is made before the
        // text is moved away. `CurrentCopy` relies on the same order.
        _cache = Cached{CloudSaveMetadata::FromSaveText(text), std::move(text)};
    }
    _authenticationSubscription =
        _authenticationEvents.OnAuthenticationChanged().Subscribe([this](engine::Unit) {
            // Each accepted event lowers `_listening`, so further changes are dropped while it
            // stays down. Paths that finish or give up call `Listen()` again.
            if (!_listening || _disposed) return;
            _listening = false;
            Check().Start(_lifetime, Owner);
        });
    Listen();
}

void CloudSaveUpdater::Dispose() {
    if (_disposed) return;
    // Set before anything is torn down, so that a late callback into `ActivateCloudSave` or
    // `ResolveConflict` returns at once.
    _disposed = true;
    _authenticationSubscription.Dispose();
    _savedSubscription.Dispose();
    _uploadLoop.reset();
    _lifetime.End();
}

void CloudSaveUpdater::OnSavedLocally(const std::string& text) {
    // On the save loop's thread: the meta is made from the text written, not from the live record.
    Cached copy{CloudSaveMetadata::FromSaveText(text), text};
    {
        std::lock_guard lock(_cacheMutex);
        _cache = std::move(copy);
    }
    // Raised only after the cache holds the new text, so an upload round woken by the count finds
    // that text or a later one.
    _localWrites.fetch_add(1);
}

CloudSaveUpdater::Cached CloudSaveUpdater::CurrentCopy() {
    {
        std::lock_guard lock(_cacheMutex);
        // Returns a copy, so callers can keep it across a `co_await` while the save thread
        // replaces the cache.
        if (_cache) return *_cache;
    }
    // Nothing written since the start: the live record stands for the file.
    std::string text = core::SerializeSave(_commandApplier.Save());
    return Cached{CloudSaveMetadata::FromSaveText(text), std::move(text)};
}

// Gives nothing both when no one is signed in and when the id cannot be used in a path; callers
// treat the two alike.
std::optional<std::string> CloudSaveUpdater::UserId() const {
    const auto& id = const_cast<ICommandApplier&>(_commandApplier).Save().AuthenticationUserID;
    if (!id) return std::nullopt;
    if (!IsPlainKey(*id)) {
        engine::log::Error("[CloudSave] The signed-in user id is not a plain key; cloud save stays off");
        return std::nullopt;
    }
    return *id;
}

engine::Task<> CloudSaveUpdater::Check() {
    const Working working(_working);
    engine::log::Info("[CloudSave] Authentication Changed");
    // A missing preference reads as 0, so nothing is fetched or uploaded until consent is stored
    // as 1.
    co_await _time.WaitUntil(
        [this] { return _preferences.GetInt(core::IAnalyticsService::AnalyticsConsentKey, 0) == 1; });
    DeactivateCloudSave();
    const Save& save = _commandApplier.Save();
    const std::optional<std::string> uid = UserId();
    if (!uid) {
        // Nobody to file a copy under: wait for the next change.
        Listen();
        co_return;
    }
    ConflictSolverData data{save.AuthenticationUserID, save.CloudUserID, {}, std::nullopt};
    const CloudMeta cloud = co_await FetchMeta(*uid);
    data.CloudMeta = cloud.meta;
    // Made after the fetch, so the counter includes what changed while the request was running.
    data.LocalMeta = CloudSaveMetadata::GenerateMeta(_commandApplier.Save());
    // A copy that this device never saw is kept before the first upload replaces it.
    _backupCloudFirst = cloud.present && (!cloud.meta || _commandApplier.Save().CloudUserID != *uid);
    // The backup flag has to be set before this call, because a rule may start uploading from
    // inside it.
    ConflictSolver::Resolve(data, *this);
}

// Reached from the rules when nothing stands in the way, and from `ResolveAsLocal` once the local
// copy has been uploaded.
void CloudSaveUpdater::ActivateCloudSave() {
    if (_disposed) return;
    engine::log::Info("[CloudSave] Activating Cloud Save");
    const Save& save = _commandApplier.Save();
    // Records which user this save is filed under. The next `Check` compares that id with the
    // signed-in one to decide whether the cloud copy needs a backup.
    if (save.AuthenticationUserID && save.CloudUserID != save.AuthenticationUserID)
        _commandApplier.Apply(CloudUserIdWriteCommand(*save.AuthenticationUserID));
    // The loop gets a lifetime of its own, apart from `_lifetime`, so uploads can be ended without
    // ending the other tasks.
    _uploadLoop = std::make_unique<engine::Lifetime>();
    UploadLoop().Start(*_uploadLoop, Owner);
    Listen();
}

void CloudSaveUpdater::ResolveConflict(bool useCloudSave, const CloudSaveMetadata& metadata) {
    if (_disposed) return;
    if (useCloudSave)
        engine::log::Info("[CloudSave] take cloud save");
    else
        engine::log::Info("[CloudSave] keep local save");
    // Read again here, since the answer may come from a popup long after the check, when the
    // player may have signed out.
    const std::optional<std::string> uid = UserId();
    if (!uid) return;
    if (useCloudSave)
        ResolveAsCloud(*uid, metadata).Start(_lifetime, Owner);
    else
        ResolveAsLocal(*uid, metadata).Start(_lifetime, Owner);
}

engine::Task<> CloudSaveUpdater::UploadLoop() {
    engine::log::Info("[CloudSave] waiting for activation");
    co_await _time.WaitUntil([this] { return _commandApplier.Save().AuthenticationUserID.has_value(); });
    while (true) {
        co_await _time.WaitUntil([this] { return _localWrites.load() > 0; });
        // Lives for one round only, so the loop does not count as working while it waits for a
        // write.
        const Working working(_working);
        // The writes this round answers for are counted off only once it is over: a round that a
        // sign-in cuts short leaves them for the next loop, which would otherwise wait for a
        // write that may not come before the player closes the game.
        const int answered = _localWrites.load();
        const std::optional<std::string> uid = UserId();
        if (!uid) co_return;
        bool uploaded = false;
        try {
            const CloudMeta cloud = co_await FetchMeta(*uid);
            // Equal counters need no upload, and a higher cloud counter is not overwritten: with 8
            // in the cloud and 7 here the round ends without writing.
            if (!cloud.meta || cloud.meta->LastCommandId < _commandApplier.Save().LastCommandID) {
                co_await UpdateCloudSave(*uid);
                uploaded = true;
            }
        } catch (const std::exception& error) {
            // A round that fails (no connection, or the player signed out under it) must not end
            // the uploads for the rest of the session: the next local save tries again.
            engine::log::Warning("[CloudSave] The upload failed; the next save tries again: {}",
                                 error.what());
            _localWrites.fetch_sub(answered);
            continue;
        }
        // Subtracts only what was seen at the start. If 3 writes were counted and 2 more came
        // during the upload, 5 - 3 leaves 2 and the next round starts at once.
        _localWrites.fetch_sub(answered);
        if (uploaded) engine::log::Info("[CloudSave] UPLOADED");
    }
}

// The order protects the local save: it is backed up first, the cloud text is fetched and tested
// next, and only then is anything replaced.
engine::Task<> CloudSaveUpdater::ResolveAsCloud(std::string uid, CloudSaveMetadata metadata) {
    const Working working(_working);
    const Cached local = CurrentCopy();
    std::string localMeta = local.meta.ToJson();
    co_await Backup(uid, std::move(localMeta), local.text);
    engine::log::Info("[CloudSave] Write data from cloud");
    const std::optional<std::string> text = co_await FetchSave(uid);
    if (!text || !ReadableSave(*text)) {
        const char* why = text ? "not a readable save" : "missing";
        engine::log::Error("[CloudSave] The cloud copy is {}; the local save stays", why);
        Listen();
        co_return;
    }
    // The cleared flag is written back to the cloud; otherwise the force rule would match again at
    // the next check and take the cloud copy every time.
    metadata.ForceUpdate = false;
    std::string metaValue = JsonString(metadata.ToJson());
    co_await _database.Set(UserPath(uid, "meta"), std::move(metaValue));
    // When the cloud text is not accepted there is no restart, and the game goes on with the
    // current state.
    if (!_saveService.ForceUpdateFromCloud(*text)) {
        Listen();
        co_return;
    }
    engine::log::Info("[CloudSave] Restart Game");
    _appStateHandler.OnAppRestart();
    if (_restart) _restart();
}

// Backs up the cloud copy with the meta the player was shown, then uploads the local one directly
// instead of waiting for the next local write.
engine::Task<> CloudSaveUpdater::ResolveAsLocal(std::string uid, CloudSaveMetadata metadata) {
    const Working working(_working);
    const std::optional<std::string> cloud = co_await FetchSave(uid);
    if (cloud) {
        std::string metaJson = metadata.ToJson();
        co_await Backup(uid, std::move(metaJson), *cloud);
    }
    // The cloud copy has just been dealt with, so `UpdateCloudSave` must not back it up a second
    // time.
    _backupCloudFirst = false;
    co_await UpdateCloudSave(uid);
    ActivateCloudSave();
}

// A trial run: the text is migrated to the current version and deserialized, and the result is
// thrown away. An exception from either step means no.
bool CloudSaveUpdater::ReadableSave(const std::string& text) const {
    try {
        (void)core::DeserializeSave<Save>(
            core::MigrateSaveText(text, _saveService.IO().Environment().version));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

engine::Task<CloudSaveUpdater::CloudMeta> CloudSaveUpdater::FetchMeta(std::string uid) {
    const std::optional<std::string> json = co_await _database.Get(UserPath(uid, "meta"));
    CloudMeta result;
    // Kept apart from `meta` so that `Check` can tell an empty node from a value that does not
    // read; the latter is backed up before it is replaced.
    result.present = json.has_value();
    if (const auto text = StringValue(json)) result.meta = CloudSaveMetadata::Parse(*text);
    co_return result;
}

engine::Task<std::optional<std::string>> CloudSaveUpdater::FetchSave(std::string uid) {
    co_return StringValue(co_await _database.Get(UserPath(uid, "save")));
}

engine::Task<> CloudSaveUpdater::Backup(std::string uid, std::string metaJson, std::string saveText) {
    co_await LimitNodeCount(uid);
    const std::string key = _database.NewPushKey();
    // The game's wall clock, in whole Unix seconds.
    const std::int64_t now = _time.Clock().WallClockMs() / 1000;
    std::string idPath = UserPath(uid, "backupIds", key);
    // The id is written before the copy. If the second write fails, the entry is still listed and
    // `LimitNodeCount` can remove it later.
    co_await _database.Set(std::move(idPath), std::to_string(now));
    std::vector<platform::DatabaseChild> children = MetaAndSave(metaJson, saveText);
    co_await _database.UpdateChildren(UserPath(uid, "backup", key), std::move(children));
}

// Leaves at most two backups, so the one `Backup` then adds makes three. With 5 ids `excess` is 3
// and the first three in key order go.
engine::Task<> CloudSaveUpdater::LimitNodeCount(std::string uid) {
    const std::vector<platform::DatabaseChild> ids =
        co_await _database.GetOrderedByKey(UserPath(uid, "backupIds"));
    // Signed on purpose: with one id the result is -1 and the loop stops, where an unsigned
    // subtraction would wrap to a huge number.
    std::ptrdiff_t excess = static_cast<std::ptrdiff_t>(ids.size()) - 2;
    for (const auto& child : ids) {
        if (excess <= 0) break;
        --excess;
        // The copy goes before its id, so an interrupted removal leaves the id behind and the next
        // pass tries again.
        co_await _database.Remove(UserPath(uid, "backup", child.Key));
        co_await _database.Remove(UserPath(uid, "backupIds", child.Key));
    }
}

engine::Task<> CloudSaveUpdater::BackupCloudBeforeFirstUpload(std::string uid) {
    if (!_backupCloudFirst) co_return;
    const std::optional<std::string> json = co_await _database.Get(UserPath(uid, "meta"));
    const std::optional<std::string> save = co_await FetchSave(uid);
    if (save) {
        // A meta that does not read is replaced by one made from the text it stood beside.
        std::string metaJson = DescribeCloudCopy(json, *save);
        co_await Backup(uid, std::move(metaJson), *save);
    }
    // Cleared only after the backup has succeeded. If a database call throws, the flag stays up
    // and the next upload tries the backup again.
    _backupCloudFirst = false;
}

engine::Task<> CloudSaveUpdater::UpdateCloudSave(std::string uid) {
    co_await BackupCloudBeforeFirstUpload(uid);
    // Taken after the backup's waits, so the newest written text goes up. Meta and text come from
    // the same `Cached`, which keeps the counter in line with the save beside it.
    const Cached copy = CurrentCopy();
    std::vector<platform::DatabaseChild> children = MetaAndSave(copy.meta.ToJson(), copy.text);
    // Both children go in a single update call rather than in two separate writes.
    co_await _database.UpdateChildren(UserRoot(uid), std::move(children));
}

}  // namespace game
