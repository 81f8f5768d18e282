#pragma once

// What a cloud copy of the save is, and the rules that settle a conflict between copies.

#include "core/Popups/PopupParameters.h"
#include "game/SaveGame/SaveCommands.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class IPopupService;
}

namespace game {

/// The description of one copy of the save: its change counter, version and when it was made.
struct CloudSaveMetadata {
    bool ForceUpdate = false;
    std::uint64_t LastCommandId = 0;
    /// The moment the meta was made, and the device's UTC offset then (its local time).
    std::chrono::system_clock::time_point UploadTime{};
    std::int32_t UtcOffsetMinutes = 0;
    std::string Version;

    /// Compact JSON: ForceUpdate, LastCommandId, UploadTime (ISO 8601 local time with offset), Version.
    std::string ToJson() const;
    /// Nothing for a text that is not such an object; missing keys keep their defaults.
    static std::optional<CloudSaveMetadata> Parse(std::string_view json);
    /// A meta of the live save, made now.
    static CloudSaveMetadata GenerateMeta(const Save& save);
    /// Of a save text as it was written.
    static CloudSaveMetadata FromSaveText(std::string_view saveJson);

    std::string UploadTimeText() const;
};

/// Compares two dotted versions of two to four parts; a part one lacks is lower than any value,
/// so 1.2 < 1.2.0. Throws `std::invalid_argument` for a text that is not such a version.
int CompareVersions(std::string_view left, std::string_view right);

class CloudUserIdWriteCommand final : public ForceCommand {
public:
    explicit CloudUserIdWriteCommand(std::string userId) : UserId(std::move(userId)) {}
    void Execute() override { Save().CloudUserID = UserId; }
    std::string UserId;
};

/// How the rules act on the cloud save.
class IConflictResolution {
public:
    virtual ~IConflictResolution() = default;
    virtual core::IPopupService& PopupService() = 0;
    virtual ICommandApplier& CommandApplier() = 0;
    virtual void ActivateCloudSave() = 0;
    virtual void ResolveConflict(bool useCloudSave, const CloudSaveMetadata& metadata) = 0;
};

struct ConflictSolverData {
    std::optional<std::string> AuthenticationUserID;
    std::optional<std::string> CloudUserId;
    CloudSaveMetadata LocalMeta;
    std::optional<CloudSaveMetadata> CloudMeta;
};

class ConflictScenario {
public:
    virtual ~ConflictScenario() = default;
    virtual bool Check(const ConflictSolverData& data) = 0;
    virtual void Resolve(IConflictResolution& resolution, const ConflictSolverData& data) = 0;
};

class ConflictScenarioNoCloudSave final : public ConflictScenario {
public:
    bool Check(const ConflictSolverData& data) override { return !data.CloudMeta; }
    void Resolve(IConflictResolution& resolution, const ConflictSolverData& data) override;
};

class ConflictScenarioForceUpdate final : public ConflictScenario {
public:
    bool Check(const ConflictSolverData& data) override { return data.CloudMeta->ForceUpdate; }
    void Resolve(IConflictResolution& resolution, const ConflictSolverData& data) override;
};

class ConflictScenarioVersion final : public ConflictScenario {
public:
    bool Check(const ConflictSolverData& data) override {
        return CompareVersions(data.CloudMeta->Version, data.LocalMeta.Version) > 0;
    }
    void Resolve(IConflictResolution& resolution, const ConflictSolverData& data) override;
};

class ConflictScenarioCommandId final : public ConflictScenario {
public:
    bool Check(const ConflictSolverData& data) override {
        return data.CloudMeta->LastCommandId > data.LocalMeta.LastCommandId;
    }
    void Resolve(IConflictResolution& resolution, const ConflictSolverData& data) override;
};

/// Not in the solver's list: kept for a game that binds saves to users explicitly.
class ConflictScenarioNoCloudUserId final : public ConflictScenario {
public:
    bool Check(const ConflictSolverData& data) override { return !data.CloudUserId; }
    void Resolve(IConflictResolution& resolution, const ConflictSolverData& data) override;
};

class ConflictScenarioUserIdMismatch final : public ConflictScenario {
public:
    bool Check(const ConflictSolverData& data) override {
        return data.CloudUserId != data.AuthenticationUserID;
    }
    void Resolve(IConflictResolution& resolution, const ConflictSolverData& data) override;
};

/// Shown by the version rule: a newer game wrote the cloud copy.
struct NewVersionAvailablePopupParameters final : core::PopupParameters {
    explicit NewVersionAvailablePopupParameters(std::string version) : Version(std::move(version)) {}
    std::string Version;
};

/// The player's choice between the cloud copy (true) and the local save (false).
struct CloudSaveConflictPopupParameters final : core::PopupParameters {
    CloudSaveConflictPopupParameters(game::CloudSaveMetadata cloud, game::CloudSaveMetadata local,
                                     std::function<void(bool)> resolve)
        : CloudSaveMetadata(std::move(cloud)),
          LocalSaveMetadata(std::move(local)),
          Resolve(std::move(resolve)) {}
    game::CloudSaveMetadata CloudSaveMetadata;
    game::CloudSaveMetadata LocalSaveMetadata;
    std::function<void(bool)> Resolve;
};

/// Walks the rules in order (no cloud save, forced, newer version, higher counter); the first
/// that holds decides. Without one, cloud save activates.
namespace ConflictSolver {
void Resolve(const ConflictSolverData& data, IConflictResolution& resolution);
}

}  // namespace game
