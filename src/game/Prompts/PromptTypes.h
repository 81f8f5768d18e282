#pragma once

// The prompts' records: states, triggers, updaters and priorities.

#include "core/Popups/PopupName.h"
#include "core/Popups/PopupParameters.h"
#include "game/Conditions/Conditions.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

/// Where a prompt stands. The numbers are stored in the save.
enum class PromptState : std::int32_t { Available = 0, Unlocked = 1, Displayed = 2, Dismissed = 3 };
BOOST_DESCRIBE_ENUM(PromptState, Available, Unlocked, Displayed, Dismissed)

/// The moments at which a prompt's updaters may run.
enum class TriggerEvent : std::int32_t { GameStart = 0, AfterDisplay = 1, MenuOpen = 2 };
BOOST_DESCRIBE_ENUM(TriggerEvent, GameStart, AfterDisplay, MenuOpen)

/// What the game keeps of one prompt.
struct PromptData {
    std::string Id;
    PromptState CurrentState = PromptState::Available;
    std::int32_t DisplayCount = 0;
    /// Set once the high-priority pass has shown the prompt; never cleared.
    bool HighPriorityQueueUsed = false;
    /// Unix seconds of the last show; 0 for never, or after a reset.
    std::int64_t LastDisplayTimestamp = 0;

    PromptData GetCopy() const { return *this; }
};

// Designer records of how a prompt changes itself (`{type: ResetCooldownData}`).
struct IUpdaterData {
    virtual ~IUpdaterData() = default;
};
BOOST_DESCRIBE_STRUCT(IUpdaterData, (), ())
/// Puts the prompt off cooldown.
struct ResetCooldownData final : IUpdaterData {};
BOOST_DESCRIBE_STRUCT(ResetCooldownData, (IUpdaterData), ())
/// Starts the prompt over (available, never shown) when every condition holds.
struct ResetPromptData final : IUpdaterData {
    ConditionList Conditions;
};
BOOST_DESCRIBE_STRUCT(ResetPromptData, (IUpdaterData), (Conditions))
/// Moves the prompt to `State` when every condition holds.
struct ForceChangeStateData final : IUpdaterData {
    PromptState State = PromptState::Available;
    ConditionList Conditions;
};
BOOST_DESCRIBE_STRUCT(ForceChangeStateData, (IUpdaterData), (State, Conditions))

// Designer records of a prompt's priority (`{type: StaticPromptPriorityData, Priority: 5}`).
struct IPromptPriorityCalculatorData {
    virtual ~IPromptPriorityCalculatorData() = default;
};
BOOST_DESCRIBE_STRUCT(IPromptPriorityCalculatorData, (), ())
struct StaticPromptPriorityData final : IPromptPriorityCalculatorData {
    std::int32_t Priority = 0;
};
BOOST_DESCRIBE_STRUCT(StaticPromptPriorityData, (IPromptPriorityCalculatorData), (Priority))

/// One updater and the events that run it; with `SpecifyState` it runs only in the states ticked.
struct UpdaterSubscription {
    std::vector<game::TriggerEvent> TriggerEvents;
    bool SpecifyState = false;
    bool Available = false;
    bool Unlocked = false;
    bool Displayed = false;
    bool Dismissed = false;
    std::unique_ptr<IUpdaterData> UpdaterData;
};
BOOST_DESCRIBE_STRUCT(UpdaterSubscription, (),
                      (TriggerEvents, SpecifyState, Available, Unlocked, Displayed, Dismissed, UpdaterData))

class IPrompt;

/// What a prompt's popup is shown with: the prompt itself. Designers may give a prompt a kind of
/// their own that carries more.
class PromptPopupParameters : public core::PopupParameters {
public:
    IPrompt* PromptEntry = nullptr;
};
BOOST_DESCRIBE_STRUCT(PromptPopupParameters, (), ())

/// A designer's prompt: the popup it shows, when it unlocks and goes away, its priority and cooldown.
struct PromptConfigData {
    bool IsDisabled = false;
    std::string GroupId;
    std::int32_t CooldownInSeconds = 0;
    ConditionList UnlockConditionData;
    ConditionList DismissConditionData;
    std::unique_ptr<IPromptPriorityCalculatorData> PriorityCalculatorData;
    std::vector<UpdaterSubscription> UpdaterSubscriptions;
    core::PopupName PromptPopup = core::PopupName::None;
    std::shared_ptr<PromptPopupParameters> PromptParameters;
};
BOOST_DESCRIBE_STRUCT(PromptConfigData, (),
                      (IsDisabled, GroupId, CooldownInSeconds, UnlockConditionData, DismissConditionData,
                       PriorityCalculatorData, UpdaterSubscriptions, PromptPopup, PromptParameters))

/// A prompt offered by the prompt queue. Every change of its record is saved at once.
class IPrompt {
public:
    using StateChangeHandler = std::function<void(IPrompt&, PromptState oldState, PromptState newState)>;

    virtual ~IPrompt() = default;
    virtual const std::string& GroupId() const = 0;
    virtual const std::string& Id() const = 0;
    virtual PromptState CurrentState() const = 0;
    virtual const game::PromptConfigData& PromptConfigData() const = 0;
    virtual void ChangeState(PromptState state) = 0;
    virtual void SetLastDisplayTimestamp(std::int64_t unixSeconds) = 0;
    virtual void SetDisplayCount(int count) = 0;
    /// Tells the group first, so the prompt moves to the list of its new state.
    virtual void ForceChangeState(PromptState state) = 0;
    /// Displayed, one more show, stamped now; the high-priority flag only ever turns on.
    virtual void MarkDisplayed(bool highPriorityQueueUsed) = 0;
    virtual bool IsOnCooldown() const = 0;
    virtual int GetPriority() const = 0;
    /// Every unlock condition holds, tested in order up to the first that does not.
    virtual bool ShouldUnlock() = 0;
    /// Every dismiss condition holds; all are evaluated.
    virtual bool ShouldDismiss() = 0;
    virtual PromptData GetData() const = 0;
    virtual void TriggerEvent(game::TriggerEvent event) = 0;
    virtual void SetStateChangeHandler(StateChangeHandler handler) = 0;
    virtual bool GetHighPriorityUsed() const = 0;
    /// The accessor its conditions registered under T, or null.
    template <typename T>
    std::shared_ptr<T> GetProvider() const {
        auto found = Providers().find(typeid(T));
        return found == Providers().end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }

protected:
    virtual const ConditionProviders& Providers() const = 0;
};

/// Each prompt's record in the save.
class IPromptRepository {
public:
    virtual ~IPromptRepository() = default;
    virtual void Save(const std::string& promptId, const PromptData& prompt) = 0;
    /// The saved record, or a fresh one (available, never shown) with the id set.
    virtual PromptData Load(const std::string& promptId) const = 0;
    virtual void Delete(const std::string& promptId) = 0;
};

class IPromptPriorityCalculator {
public:
    virtual ~IPromptPriorityCalculator() = default;
    virtual int GetPriority() const = 0;
};

class IPriorityCalculatorFactory {
public:
    virtual ~IPriorityCalculatorFactory() = default;
    /// A missing record, or one of a kind not known here, ranks lowest.
    virtual std::unique_ptr<IPromptPriorityCalculator> Create(const IPromptPriorityCalculatorData* data) = 0;
};

class IUpdater {
public:
    virtual ~IUpdater() = default;
    virtual void Update() = 0;
};

using ConditionMaker = std::function<std::unique_ptr<ICondition>(const IConditionData*)>;

class IUpdaterFactory {
public:
    virtual ~IUpdaterFactory() = default;
    /// Null for a missing record or one of a kind not known here.
    virtual std::unique_ptr<IUpdater> Create(const IUpdaterData* data, IPrompt& prompt,
                                             const ConditionMaker& makeCondition) = 0;
};

}  // namespace game
