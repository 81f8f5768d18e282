/*
 * Turns the condition records of assets into live conditions and answers whether they hold.
 * `ConditionFactory::Create` picks a condition by the record's dynamic type and calls itself for
 * nested records; `UnlockService` makes a condition, asks it once and drops it, so what must last
 * between calls, such as a timer's start, lives in the repository under the owner's id. Evaluating
 * is therefore not a pure read: the first look at a timed condition starts its clock. Conditions
 * keep references to the entry, repositories and factory, which must outlive them.
 */
#include "game/Conditions/Conditions.h"

#include "core/Timers/ITimeProvider.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Reflect.h"
#include "engine/base/Log.h"
#include "game/GameSettings/IGameSettingsRepository.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

RAILHEAD_RECORD(game::IConditionData, game::AlwaysAvailableData);
RAILHEAD_RECORD(game::IConditionData, game::ConditionAfterTimeData);
RAILHEAD_RECORD(game::IConditionData, game::ConditionOrData);
RAILHEAD_RECORD(game::IConditionData, game::ConditionAndData);
RAILHEAD_RECORD(game::IConditionData, game::ConditionOnDisplayCountData);
RAILHEAD_RECORD(game::IConditionData, game::ConditionNeverData);
RAILHEAD_RECORD(game::IConditionData, game::ClickedSettingsButtonData);
RAILHEAD_RECORD(game::IConditionData, game::ConditionNotData);
RAILHEAD_RECORD(game::IConditionData, game::TargetPlatformDeviceData);
RAILHEAD_RECORD(game::IConditionData, game::UnlockConfigCheckData);
RAILHEAD_RECORD(game::IConditionData, game::TutorialCompleteData);
RAILHEAD_RECORD(game::IConditionData, game::TutorialStepCompleteData);
RAILHEAD_RECORD(game::IConditionData, game::NotificationsAcceptedData);
RAILHEAD_RECORD(game::IConditionData, game::RateUsRequestedData);
RAILHEAD_CONFIG(game::UnlockConfig);

namespace game {

namespace {

class AlwaysAvailable final : public ICondition {
public:
    bool ConditionResolved() override { return true; }
    std::string GetUnresolvedDescription() override { return {}; }
};

class ConditionNever final : public ICondition {
public:
    bool ConditionResolved() override { return false; }
    std::string GetUnresolvedDescription() override { return {}; }
};

/// Holds once `seconds` have passed since the owner's start stamp, which the first evaluation
/// sets and saves; every timed condition of the owner shares the stamp.
class ConditionAfterTime final : public ICondition, public IConditionAfterTimeAccessor {
public:
    ConditionAfterTime(std::string ownerId, int seconds, IConditionRepository& repository,
                       core::ITimeProvider& time)
        : _ownerId(std::move(ownerId)), _seconds(seconds), _repository(repository), _time(time) {}

    bool ConditionResolved() override { return GetTimeLeft() <= 0; }
    std::string GetUnresolvedDescription() override { return {}; }
    // Names the interface, not this class, because the class is local to this file and callers can
    // look it up in `ConditionProviders` only by a type they know.
    std::type_index GetInterfaceType() const override { return typeid(IConditionAfterTimeAccessor); }
    // With a stamp of 1000 and 60 seconds, a call at 1030 gives 30, one at 1060 gives 0 and the
    // condition holds, and later ones go negative. The sum is 64-bit, since the stamp is.
    std::int64_t GetTimeLeft() override {
        const auto now = _time.CurrentTimeSeconds();
        // The repository is read once per object; later calls reuse the stamp in memory, so a live
        // condition does not notice a stamp that is changed in the save afterwards.
        if (!_loaded) {
            _stamp = _repository.LoadConditionAfterTime(_ownerId);
            _loaded = true;
            // Zero stands for "not started". Saving at once lets the next condition made for this
            // owner carry on from the same moment instead of starting over.
            if (_stamp.StartedTimestamp == 0) {
                _stamp.StartedTimestamp = now;
                _repository.SaveConditionAfterTime(_ownerId, _stamp);
            }
        }
        return _stamp.StartedTimestamp + _seconds - now;
    }

private:
    std::string _ownerId;
    int _seconds;
    IConditionRepository& _repository;
    core::ITimeProvider& _time;
    StartedTimestampSaveData _stamp;
    bool _loaded = false;
};

// And and Or in one class: `_all` is the answer that lets the loop go on, and the first child that
// differs decides. For And (true), a false child returns false; for Or (false), a true child
// returns true. Children after the deciding one are not evaluated, so a timer placed there does
// not start yet.
class ConditionGroup final : public ICondition {
public:
    ConditionGroup(std::vector<std::unique_ptr<ICondition>> children, bool all)
        : _children(std::move(children)), _all(all) {}
    bool ConditionResolved() override {
        for (auto& child : _children)
            if (child->ConditionResolved() != _all) return !_all;
        return _all;  // an empty And holds, an empty Or never does
    }
    std::string GetUnresolvedDescription() override { return {}; }

private:
    std::vector<std::unique_ptr<ICondition>> _children;
    bool _all;
};

class ConditionOnDisplayCount final : public ICondition {
public:
    // The entry is kept by reference and asked at each evaluation. An `AnonymousEntry` reports 0
    // displays, so for an unlock asset's own owner a count of 1 or more does not hold.
    ConditionOnDisplayCount(const IEntry& entry, int count) : _entry(entry), _count(count) {}
    bool ConditionResolved() override { return _entry.GetDisplayCount() >= _count; }
    std::string GetUnresolvedDescription() override { return {}; }

private:
    const IEntry& _entry;
    int _count;
};

class ClickedSettingsButton final : public ICondition {
public:
    ClickedSettingsButton(IGameSettingsRepository& settings, std::string buttonId)
        : _settings(settings), _buttonId(std::move(buttonId)) {}
    bool ConditionResolved() override { return _settings.GetButtonClicked(_buttonId); }
    std::string GetUnresolvedDescription() override { return {}; }

private:
    IGameSettingsRepository& _settings;
    std::string _buttonId;
};

class ConditionNot final : public ICondition {
public:
    // The child is never null when made by the factory: an absent nested record becomes a
    // condition that holds, so its negation does not.
    explicit ConditionNot(std::unique_ptr<ICondition> child) : _child(std::move(child)) {}
    bool ConditionResolved() override { return !_child->ConditionResolved(); }
    std::string GetUnresolvedDescription() override { return {}; }

private:
    std::unique_ptr<ICondition> _child;
};

constexpr int AndroidPlatform = 11;
constexpr int IPhonePlatform = 8;

class TargetPlatformDevice final : public ICondition {
public:
    explicit TargetPlatformDevice(int target) : _target(target) {}
    // The platform is settled when the game is built, not at run time. On a build that is neither
    // Android nor iPhone no target matches, so a negated check holds there.
    bool ConditionResolved() override {
#if defined(__ANDROID__)
        return _target == AndroidPlatform;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
        return _target == IPhonePlatform;
#else
        (void)AndroidPlatform;
        (void)IPhonePlatform;
        return false;
#endif
    }
    std::string GetUnresolvedDescription() override { return {}; }

private:
    int _target;
};

/// Holds when every record of another unlock asset holds, made afresh at each evaluation.
class UnlockConfigCheck final : public ICondition {
public:
    UnlockConfigCheck(std::string name, std::shared_ptr<const UnlockConfig> config, ConditionFactory& factory,
                      const IEntry& entry, ConditionProviders* providers)
        : _name(std::move(name)),
          _config(std::move(config)),
          _factory(factory),
          _entry(entry),
          _providers(providers) {}
    bool ConditionResolved() override {
        if (!_config) return true;  // the missing asset was reported when it was looked up
        // An asset that names itself, directly or through others, could never be decided and would
        // recurse until the stack ran out: it does not hold, and is reported the first time.
        auto& checking = Checking();
        // For example, asset A checks B and B checks A. Resolving A's records pushes B, then A,
        // and the second check of B finds its name in the list and answers false, which unwinds
        // the chain.
        if (std::find(checking.begin(), checking.end(), _name) != checking.end()) {
            static std::set<std::string> reported;
            if (reported.insert(_name).second)
                engine::log::Error("Unlock asset {} depends on itself, so it never holds", _name);
            return false;
        }
        checking.push_back(_name);
        // Pops the name on every way out, the early return below and exceptions included. A name
        // left behind would make the next check of that asset on this thread look like a cycle.
        struct Done {
            std::vector<std::string>& checking;
            ~Done() { checking.pop_back(); }
        } done{checking};
        // Records are tested in order up to the first that fails. They run for the outer entry, so
        // a timer inside this asset uses that entry's stamp, not one of its own.
        for (const auto& record : _config->Conditions)
            if (!_factory.Create(_entry, record.get(), _providers)->ConditionResolved()) return false;
        return true;
    }
    std::string GetUnresolvedDescription() override { return {}; }

private:
    // The unlock assets being resolved on this thread, outermost first.
    static std::vector<std::string>& Checking() {
        thread_local std::vector<std::string> names;
        return names;
    }

    std::string _name;
    std::shared_ptr<const UnlockConfig> _config;
    ConditionFactory& _factory;
    // Used again at each evaluation, like the factory and the providers map, so all three must
    // live as long as this condition.
    const IEntry& _entry;
    ConditionProviders* _providers;
};

}  // namespace

// A failed load is logged and becomes null instead of passing the exception on.
// `UnlockConfigCheck` takes null as holding, so an unreadable asset does not lock the content that
// names it.
std::shared_ptr<const UnlockConfig> ConditionFactory::LoadUnlockConfig(const std::string& name) const {
    try {
        if (_assets) return _assets->Load<UnlockConfig>(name);
        return engine::resources::Load<UnlockConfig>(name);
    } catch (const std::exception& failure) {
        engine::log::Error("Unlock asset {} could not be read: {}", name, failure.what());
        return nullptr;
    }
}

std::unique_ptr<ICondition> ConditionFactory::Create(const IEntry& entry, const IConditionData* data,
                                                     ConditionProviders* providers) {
    // Passes the same entry and providers down, so a timer nested inside a group still counts for
    // the owner and still reaches its providers.
    auto children = [&](const ConditionList& records) {
        std::vector<std::unique_ptr<ICondition>> made;
        for (const auto& record : records) made.push_back(Create(entry, record.get(), providers));
        return made;
    };
    // The record types are final and none derives from another, so at most one of these casts
    // succeeds and the order of the branches does not matter.
    if (const auto* afterTime = dynamic_cast<const ConditionAfterTimeData*>(data)) {
        auto condition =
            std::make_shared<ConditionAfterTime>(entry.GetId(), afterTime->TimeInSeconds, _repository, _time);
        // The map keeps one accessor per interface: with two timed records for one owner, the one
        // made last replaces the earlier.
        if (providers) (*providers)[condition->GetInterfaceType()] = condition;
        // The owner and the providers share the one condition object and its loaded stamp.
        struct Shared final : ICondition {
            std::shared_ptr<ConditionAfterTime> condition;
            bool ConditionResolved() override { return condition->ConditionResolved(); }
            std::string GetUnresolvedDescription() override { return condition->GetUnresolvedDescription(); }
        };
        auto shared = std::make_unique<Shared>();
        // Comes after the providers have taken their copy, as the move empties `condition`. The
        // wrapper is needed because a `shared_ptr` cannot hand its object over to the `unique_ptr`
        // returned here.
        shared->condition = std::move(condition);
        return shared;
    }
    if (const auto* any = dynamic_cast<const ConditionOrData*>(data))
        return std::make_unique<ConditionGroup>(children(any->Conditions), false);
    if (const auto* all = dynamic_cast<const ConditionAndData*>(data))
        return std::make_unique<ConditionGroup>(children(all->Conditions), true);
    if (const auto* count = dynamic_cast<const ConditionOnDisplayCountData*>(data))
        return std::make_unique<ConditionOnDisplayCount>(entry, count->DisplayCount);
    if (dynamic_cast<const ConditionNeverData*>(data)) return std::make_unique<ConditionNever>();
    if (const auto* clicked = dynamic_cast<const ClickedSettingsButtonData*>(data))
        return std::make_unique<ClickedSettingsButton>(_settings, clicked->ButtonId);
    if (const auto* negation = dynamic_cast<const ConditionNotData*>(data))
        return std::make_unique<ConditionNot>(Create(entry, negation->Condition.get(), providers));
    if (const auto* platform = dynamic_cast<const TargetPlatformDeviceData*>(data))
        return std::make_unique<TargetPlatformDevice>(platform->TargetPlatform);
    // Only loads the named asset; its records become conditions when the check is evaluated.
    // Assets that name each other therefore do not recurse here, and the cycle test in
    // `ConditionResolved` gets its chance.
    if (const auto* check = dynamic_cast<const UnlockConfigCheckData*>(data))
        return std::make_unique<UnlockConfigCheck>(check->UnlockConfig, LoadUnlockConfig(check->UnlockConfig),
                                                   *this, entry, providers);
    // Reached by a null record too, since `dynamic_cast` of a null pointer gives null in each
    // branch above.
    return std::make_unique<AlwaysAvailable>();
}

// The condition lives only for this statement, so a temporary entry is enough. With a 60-second
// timer, the first call saves the stamp and answers false; a call 60 seconds later makes a new
// condition, loads that stamp and answers true.
bool UnlockService::IsUnlocked(const IConditionData* data, const IEntry& entry) {
    return _factory.Create(entry, data)->ConditionResolved();
}

// A timer behind a failing record is not evaluated, so its clock starts only once the records
// before it hold.
bool UnlockService::IsUnlocked(const ConditionList& data, const IEntry& entry) {
    for (const auto& record : data)
        if (!_factory.Create(entry, record.get())->ConditionResolved()) return false;
    return true;
}

// Makes the condition without evaluating it, so asking for a description starts no timer.
std::string UnlockService::GetLockedConditionDescription(const IConditionData* data, const IEntry& entry) {
    return _factory.Create(entry, data)->GetUnresolvedDescription();
}

std::string UnlockService::GetLockedConditionsDescription(const ConditionList& data, LogicGate gate,
                                                          const IEntry& entry) {
    std::string text;
    const std::string separator = gate == LogicGate::AND ? "\nAND\n" : "\nOR\n";
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Goes between records whatever their texts are: three records give two separators, one
        // record gives none, and an empty list gives an empty string.
        if (i > 0) text += separator;
        text += GetLockedConditionDescription(data[i].get(), entry);
    }
    return text;
}

bool UnlockConfigWrapper::IsUnlocked() const {
    // An asset that is null counts as an empty list and so as unlocked. The static list gives both
    // arms of the conditional below the same type to refer to; a copy is impossible, as the list
    // owns its records through `unique_ptr`.
    static const ConditionList none;
    return _service.IsUnlocked(_config ? _config->Conditions : none, AnonymousEntry(_name));
}

std::string UnlockConfigWrapper::GetLockedDescription() const {
    static const ConditionList none;
    return _service.GetLockedConditionsDescription(_config ? _config->Conditions : none, LogicGate::OR,
                                                   AnonymousEntry(_name));
}

}  // namespace game
