/*
 * Stores the session count and the first session's time and app version in the live save record.
 * The setters apply batch commands, so their values wait for the next write request, while the
 * getters read the record directly. The first-session time also marks whether that data exists.
 */
#pragma once

// The saved session count and first session, with their commands.

#include "core/SessionTracker/ISessionTrackerRepository.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

class SessionTrackerCountWriteCommand final : public BatchCommand {
public:
    explicit SessionTrackerCountWriteCommand(std::int32_t sessionCount) : SessionCount(sessionCount) {}
    void Execute() override { Save().SessionTrackerSave.SessionCount = SessionCount; }
    std::int32_t SessionCount;
};

class SessionTrackerFirstSessionDateWriteCommand final : public BatchCommand {
public:
    SessionTrackerFirstSessionDateWriteCommand(std::int64_t timestamp, std::string version)
        : Timestamp(timestamp), Version(std::move(version)) {}
    // One command sets both fields, so a write cannot fall between them and store a version
    // without its time.
    void Execute() override {
        Save().SessionTrackerSave.FirstSessionAppVersion = Version;
        Save().SessionTrackerSave.FirstSessionTimestamp = Timestamp;
    }
    std::int64_t Timestamp;  // Unix seconds
    std::string Version;
};

class SessionTrackerRepository final : public core::ISessionTrackerRepository {
public:
    explicit SessionTrackerRepository(ICommandApplier& save) : _save(save) {}

    std::int32_t GetSessionCount() const override { return _save.Save().SessionTrackerSave.SessionCount; }
    // Replaces the count and adds nothing: to record one more session after 4, the caller passes
    // 5.
    void SetSessionCount(std::int32_t count) override { _save.Apply(SessionTrackerCountWriteCommand(count)); }
    // Only the time decides: 0 counts as empty even when a version is stored.
    bool IsFirstSessionDataEmpty() const override {
        return _save.Save().SessionTrackerSave.FirstSessionTimestamp == 0;
    }
    // Overwrites existing data without checking, so callers ask `IsFirstSessionDataEmpty` first to
    // keep the original values.
    void SetFirstSessionData(std::int64_t firstSessionTimestamp,
                             std::string_view firstSessionVersion) override {
        _save.Apply(SessionTrackerFirstSessionDateWriteCommand(firstSessionTimestamp,
                                                               std::string(firstSessionVersion)));
    }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(SessionTrackerRepository, (core::ISessionTrackerRepository), (), (), ())
};

}  // namespace game
