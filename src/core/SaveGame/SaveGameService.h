#pragma once

// The save service: loading at start, applying commands and handing writes to the loop.

#include "core/SaveGame/Command.h"
#include "core/SaveGame/SaveGameIO.h"
#include "core/SaveGame/SaveSerializer.h"
#include "core/SaveGame/SaveWriteLoop.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Log.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// Loading, for the service: the file's text migrated and read as a record, or why not.
struct LoadedText {
    std::optional<std::string> json;  // migrated, when the file held a readable save
    bool unreadable = false;
    std::string error;
};
LoadedText ReadSaveText(SaveGameIO& io);
std::string MigrateSaveText(std::string_view json, std::string_view appVersion);
/// Logs one error for an unreadable save and keeps its bytes beside it.
void KeepUnreadableSave(SaveGameIO& io, std::string_view why);
/// Tells the crash reporter's log that a readable text did not load as the record.
void ReportUnloadableSave(std::string_view why);
/// The text with the members at these JSON pointers masked, for log lines.
std::string RedactSaveText(std::string_view json, const std::vector<std::string>& pointers);

/// The one persisted game state and the only writer of its file.
///
/// Features change the record through commands (`ICommandApplier`), on the main thread; the record
/// is loaded at `Initialize` and written by a worker thread from texts serialised on the main
/// thread when a write is asked for (see `SaveWriteLoop`). An unreadable file never stops the game:
/// it is logged once, its bytes are kept as "compressedSave.gz.bad...", and a new record starts. A
/// write asked for before `Dispose` is finished by it; `Dispose` itself asks for none.
///
/// `T` lists the JSON pointers of members that log lines leave out in `T::HiddenFromLog`.
template <ISave T>
class SaveGameService final : public ICommandApplier<T>,
                              public engine::IInitializable,
                              public engine::IDisposable {
public:
    explicit SaveGameService(SaveGameEnvironment environment, SaveWriteLoop::Timing timing = {})
        : _saveGameIO(std::move(environment)), _loop(_saveGameIO, HiddenFromLog(), timing) {}
    ~SaveGameService() override { _loop.Stop(true); }

    void Initialize() override {
        LoadFromSave();
        _loop.Start();
    }

    void Dispose() override { _loop.Stop(true); }

    void ApplyCommands(std::span<Command<T>* const> commands) override {
        bool requested = false;
        try {
            for (Command<T>* command : commands) {
                command->InjectSave(_save);
                command->Execute();
                _loop.CountApplied();
                requested = requested || command->RequestsWrite();
            }
        } catch (...) {
            if (requested) SaveBatch();
            throw;
        }
        if (requested) SaveBatch();
    }

    void SaveBatch() override {
        _loop.Request([this] { return SerializeSave(_save); });
    }

    std::int32_t BatchCount() const override { return _loop.BatchCount(); }
    T& Save() override { return _save; }

    /// The text of the last successful write; empty before the first since the start.
    std::string GetSaveJson() const { return _loop.LastJson(); }

    /// Replaces the save file with a text from elsewhere and stops this service's writing for good;
    /// the caller restarts the game so that a new service loads it. A text that does not load as a
    /// save is refused with an error before anything changes, and the service goes on writing. So
    /// does a text that cannot be written (the old file is then untouched): the game goes on, and
    /// its changes must not stop reaching the disk.
    bool ForceUpdateFromCloud(std::string_view saveSnapshotValue) {
        if (auto why = WhyUnreadable(saveSnapshotValue)) {
            engine::log::Error("[CloudSave] The cloud save was refused, it is not a readable save: {}", *why);
            return false;
        }
        const bool wasWriting = !_loop.Stopped();
        _loop.Stop(false);
        try {
            _saveGameIO.ForceSave(saveSnapshotValue);
        } catch (const std::exception& error) {
            engine::log::Error("[CloudSave] The cloud save could not be written: {}", error.what());
            if (wasWriting) {
                _loop.Resume();
                SaveBatch();  // what the stop dropped
            }
            return false;
        }
        return true;
    }

    /// Why a text from elsewhere would not load as a save; nothing when it would.
    std::optional<std::string> WhyUnreadable(std::string_view text) const {
        try {
            (void)DeserializeSave<T>(MigrateSaveText(text, _saveGameIO.Environment().version));
            return std::nullopt;
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    }

    /// Ends this service's writing for good and drops what was asked for and not yet written, so
    /// that nothing written later brings back a save that is about to be deleted.
    void StopWriting() { _loop.Stop(false); }
    /// Takes writing up again after `StopWriting`, for a caller whose reason fell through after the
    /// file was already deleted: the save as it is now is written at once, then writing goes on as
    /// before. False, with an error, when that write fails too.
    bool ResumeWriting() {
        bool written = true;
        try {
            _saveGameIO.ForceSave(SerializeSave(_save));
        } catch (const std::exception& error) {
            engine::log::Error("The save could not be written again: {}", error.what());
            written = false;
        }
        _loop.Resume();
        return written;
    }

    /// After every successful write, on the worker thread, with the text written.
    engine::Disposable OnSavedLocaly(std::function<void(const std::string&)> handler) {
        return _loop.OnSaved(std::move(handler));
    }
    /// Once, after loading, with the record.
    engine::Disposable OnSaveChanged(std::function<void(T&)> handler) {
        auto entry = std::make_shared<std::function<void(T&)>>(std::move(handler));
        _onSaveChanged->push_back(entry);
        return engine::Disposable([weak = std::weak_ptr(_onSaveChanged), entry] {
            if (auto list = weak.lock()) std::erase(*list, entry);
        });
    }

    SaveGameIO& IO() { return _saveGameIO; }

private:
    static std::vector<std::string> HiddenFromLog() {
        if constexpr (requires { T::HiddenFromLog; })
            return {std::begin(T::HiddenFromLog), std::end(T::HiddenFromLog)};
        else
            return {};
    }

    void LoadFromSave() {
        LoadedText loaded = ReadSaveText(_saveGameIO);
        bool ready = false;
        if (loaded.json) {
            try {
                engine::log::Info("Loading game");
                const auto start = std::chrono::steady_clock::now();
                _save = DeserializeSave<T>(*loaded.json);
                const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
                engine::log::Info("Game loaded in {}ms; json: {}", elapsed.count(),
                                  RedactSaveText(*loaded.json, HiddenFromLog()));
                ready = true;
            } catch (const std::exception& error) {
                ReportUnloadableSave(error.what());
                loaded.unreadable = true;
                loaded.error = error.what();
            }
        }
        if (loaded.unreadable) KeepUnreadableSave(_saveGameIO, loaded.error);
        if (!ready) {
            _save = T{};
            _save.Version = _saveGameIO.Environment().version;
        }
        const auto handlers = *_onSaveChanged;
        for (const auto& handler : handlers) (*handler)(_save);
    }

    SaveGameIO _saveGameIO;
    SaveWriteLoop _loop;
    T _save{};
    std::shared_ptr<std::vector<std::shared_ptr<std::function<void(T&)>>>> _onSaveChanged =
        std::make_shared<std::vector<std::shared_ptr<std::function<void(T&)>>>>();

    BOOST_DESCRIBE_CLASS(SaveGameService, (ICommandApplier<T>, engine::IInitializable, engine::IDisposable),
                         (), (), ())
};

}  // namespace core
