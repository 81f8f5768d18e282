#pragma once

// Designer-authored conditions and unlocks: the records, the factory and the unlock service.

#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace core {
class ITimeProvider;
}
namespace engine {
class Assets;
}

namespace game {

class IGameSettingsRepository;

/// Whom conditions are evaluated for: a prompt, or an anonymous owner named after an unlock asset.
class IEntry {
public:
    virtual ~IEntry() = default;
    virtual std::string GetId() const = 0;
    virtual int GetDisplayCount() const = 0;
};

class AnonymousEntry final : public IEntry {
public:
    explicit AnonymousEntry(std::string id) : _id(std::move(id)) {}
    std::string GetId() const override { return _id; }
    int GetDisplayCount() const override { return 0; }

private:
    std::string _id;
};

class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool ConditionResolved() = 0;
    virtual std::string GetUnresolvedDescription() = 0;
};

/// A condition that lets its owner read some of its state, under the interface it names.
class IConditionAccessor {
public:
    virtual ~IConditionAccessor() = default;
    virtual std::type_index GetInterfaceType() const = 0;
};

class IConditionAfterTimeAccessor : public IConditionAccessor {
public:
    /// Seconds until the condition holds; negative once it does.
    virtual std::int64_t GetTimeLeft() = 0;
};

/// What accessors an owner collects while its conditions are made, by their interface.
using ConditionProviders = std::map<std::type_index, std::shared_ptr<IConditionAccessor>>;

enum class LogicGate { AND = 0, OR = 1 };
BOOST_DESCRIBE_ENUM(LogicGate, AND, OR)

// The condition records designers write into assets (`{type: ConditionAfterTimeData, ...}`).
struct IConditionData {
    virtual ~IConditionData() = default;
};
BOOST_DESCRIBE_STRUCT(IConditionData, (), ())

using ConditionList = std::vector<std::unique_ptr<IConditionData>>;

struct AlwaysAvailableData final : IConditionData {};
BOOST_DESCRIBE_STRUCT(AlwaysAvailableData, (IConditionData), ())
struct ConditionAfterTimeData final : IConditionData {
    int TimeInSeconds = 0;
};
BOOST_DESCRIBE_STRUCT(ConditionAfterTimeData, (IConditionData), (TimeInSeconds))
struct ConditionOrData final : IConditionData {
    ConditionList Conditions;
};
BOOST_DESCRIBE_STRUCT(ConditionOrData, (IConditionData), (Conditions))
struct ConditionAndData final : IConditionData {
    ConditionList Conditions;
};
BOOST_DESCRIBE_STRUCT(ConditionAndData, (IConditionData), (Conditions))
struct ConditionOnDisplayCountData final : IConditionData {
    int DisplayCount = 0;
};
BOOST_DESCRIBE_STRUCT(ConditionOnDisplayCountData, (IConditionData), (DisplayCount))
struct ConditionNeverData final : IConditionData {};
BOOST_DESCRIBE_STRUCT(ConditionNeverData, (IConditionData), ())
struct ClickedSettingsButtonData final : IConditionData {
    std::string ButtonId;
};
BOOST_DESCRIBE_STRUCT(ClickedSettingsButtonData, (IConditionData), (ButtonId))
struct ConditionNotData final : IConditionData {
    std::unique_ptr<IConditionData> Condition;
};
BOOST_DESCRIBE_STRUCT(ConditionNotData, (IConditionData), (Condition))
/// `TargetPlatform` is the engine's platform code: 11 Android, 8 iPhone.
struct TargetPlatformDeviceData final : IConditionData {
    int TargetPlatform = 0;
};
BOOST_DESCRIBE_STRUCT(TargetPlatformDeviceData, (IConditionData), (TargetPlatform))
/// Holds when every record of the unlock asset named `UnlockConfig` holds.
struct UnlockConfigCheckData final : IConditionData {
    std::string UnlockConfig;
};
BOOST_DESCRIBE_STRUCT(UnlockConfigCheckData, (IConditionData), (UnlockConfig))
// Records of conditions that the factory does not make; they read as always holding.
struct TutorialCompleteData final : IConditionData {
    std::string TutorialType;
};
BOOST_DESCRIBE_STRUCT(TutorialCompleteData, (IConditionData), (TutorialType))
struct TutorialStepCompleteData final : IConditionData {
    std::string TutorialType;
    int TutorialStep = 0;
};
BOOST_DESCRIBE_STRUCT(TutorialStepCompleteData, (IConditionData), (TutorialType, TutorialStep))
struct NotificationsAcceptedData final : IConditionData {};
BOOST_DESCRIBE_STRUCT(NotificationsAcceptedData, (IConditionData), ())
struct RateUsRequestedData final : IConditionData {};
BOOST_DESCRIBE_STRUCT(RateUsRequestedData, (IConditionData), ())

/// A designer's list of conditions; its name is the owner id of what it unlocks.
struct UnlockConfig {
    ConditionList Conditions;
};
BOOST_DESCRIBE_STRUCT(UnlockConfig, (), (Conditions))

struct StartedTimestampSaveData {
    std::int64_t StartedTimestamp = 0;  // Unix seconds; 0 while not started
};

class AfterTimeWriteCommand final : public BatchCommand {
public:
    AfterTimeWriteCommand(std::string id, StartedTimestampSaveData data)
        : Id(std::move(id)), SaveData(data) {}
    void Execute() override { Save().ConditionSave.AfterTime.Set(Id, SaveData.StartedTimestamp); }
    std::string Id;
    StartedTimestampSaveData SaveData;
};

class IConditionRepository {
public:
    virtual ~IConditionRepository() = default;
    /// The owner's start stamp; 0 when it has none.
    virtual StartedTimestampSaveData LoadConditionAfterTime(const std::string& id) const = 0;
    virtual void SaveConditionAfterTime(const std::string& id, const StartedTimestampSaveData& data) = 0;
};

class ConditionRepository final : public IConditionRepository {
public:
    explicit ConditionRepository(ICommandApplier& save) : _save(save) {}
    StartedTimestampSaveData LoadConditionAfterTime(const std::string& id) const override {
        return {_save.Save().ConditionSave.AfterTime.GetValueOrDefault(id, 0)};
    }
    void SaveConditionAfterTime(const std::string& id, const StartedTimestampSaveData& data) override {
        _save.Apply(AfterTimeWriteCommand(id, data));
    }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(ConditionRepository, (IConditionRepository), (), (), ())
};

class IConditionFactory {
public:
    virtual ~IConditionFactory() = default;
    /// A live condition for `entry`; a missing or unknown record always holds. An accessor among the
    /// made conditions is stored in `providers` under its interface, when providers are given.
    virtual std::unique_ptr<ICondition> Create(const IEntry& entry, const IConditionData* data,
                                               ConditionProviders* providers = nullptr) = 0;
};

class ConditionFactory final : public IConditionFactory {
public:
    /// `assets` finds the unlock assets that records name; without it they are looked up in the
    /// catalogue in use.
    ConditionFactory(IConditionRepository& repository, IGameSettingsRepository& settings,
                     core::ITimeProvider& time, engine::Assets* assets)
        : _repository(repository), _settings(settings), _time(time), _assets(assets) {}

    std::unique_ptr<ICondition> Create(const IEntry& entry, const IConditionData* data,
                                       ConditionProviders* providers = nullptr) override;
    std::shared_ptr<const UnlockConfig> LoadUnlockConfig(const std::string& name) const;

private:
    IConditionRepository& _repository;
    IGameSettingsRepository& _settings;
    core::ITimeProvider& _time;
    engine::Assets* _assets;

    BOOST_DESCRIBE_CLASS(ConditionFactory, (IConditionFactory), (), (), ())
};

class IUnlockService {
public:
    virtual ~IUnlockService() = default;
    virtual bool IsUnlocked(const IConditionData* data, const IEntry& entry) = 0;
    /// True when every record holds, tested in order; true for an empty list.
    virtual bool IsUnlocked(const ConditionList& data, const IEntry& entry) = 0;
    virtual std::string GetLockedConditionDescription(const IConditionData* data, const IEntry& entry) = 0;
    /// The records' descriptions joined by "\n" + the gate's name + "\n".
    virtual std::string GetLockedConditionsDescription(const ConditionList& data, LogicGate gate,
                                                       const IEntry& entry) = 0;
};

class UnlockService final : public IUnlockService {
public:
    explicit UnlockService(IConditionFactory& factory) : _factory(factory) {}
    bool IsUnlocked(const IConditionData* data, const IEntry& entry) override;
    bool IsUnlocked(const ConditionList& data, const IEntry& entry) override;
    std::string GetLockedConditionDescription(const IConditionData* data, const IEntry& entry) override;
    std::string GetLockedConditionsDescription(const ConditionList& data, LogicGate gate,
                                               const IEntry& entry) override;

private:
    IConditionFactory& _factory;

    BOOST_DESCRIBE_CLASS(UnlockService, (IUnlockService), (), (), ())
};

/// One unlock asset with the service that tests it, for an owner named after the asset.
class UnlockConfigWrapper {
public:
    UnlockConfigWrapper(std::string name, std::shared_ptr<const UnlockConfig> config, IUnlockService& service)
        : _name(std::move(name)), _config(std::move(config)), _service(service) {}
    bool IsUnlocked() const;
    std::string GetLockedDescription() const;
    const std::string& Name() const { return _name; }

private:
    std::string _name;
    std::shared_ptr<const UnlockConfig> _config;
    IUnlockService& _service;
};

}  // namespace game
