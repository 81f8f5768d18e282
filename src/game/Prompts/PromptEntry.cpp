/*
 * Builds one prompt from its config and saved record, and writes the record back on each change.
 * The constructor loads the record and lets the factories make the conditions, priority and
 * updaters. TriggerEvent then runs the updaters listed for an event whose state filter admits the
 * current state, and those can call back into the setters here. A forced change also tells the
 * handler, through which the group keeps its lists right.
 */
#include "game/Prompts/PromptEntry.h"

#include "core/Timers/ITimeProvider.h"

#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <stdexcept>

namespace game {

bool UpdaterWrapper::ShouldUpdate(PromptState state) const {
    if (!isStateSpecified) return true;
    switch (state) {
        case PromptState::Available:
            return triggerIfAvailable;
        case PromptState::Unlocked:
            return triggerIfUnlocked;
        case PromptState::Displayed:
            return triggerIfDisplayed;
        case PromptState::Dismissed:
            return triggerIfDismissed;
    }
    throw std::out_of_range("state");
}

PromptEntry::PromptEntry(std::string id, std::shared_ptr<const game::PromptConfigData> config,
                         IPromptRepository& repository, IPriorityCalculatorFactory& priorityFactory,
                         IConditionFactory& conditionFactory, IUpdaterFactory& updaterFactory,
                         core::ITimeProvider& time)
    : _id(std::move(id)), _config(std::move(config)), _repository(repository), _time(time) {
    // Loaded before any factory runs, because each condition is handed `*this` and may look at the
    // saved state.
    _promptData = _repository.Load(_id);
    for (const auto& record : _config->UnlockConditionData)
        _unlockConditions.push_back(conditionFactory.Create(*this, record.get(), &_conditionProviders));
    for (const auto& record : _config->DismissConditionData)
        _dismissConditions.push_back(conditionFactory.Create(*this, record.get(), &_conditionProviders));
    _priorityCalculator = priorityFactory.Create(_config->PriorityCalculatorData.get());

    // Gives updaters a way to make conditions without knowing the factory; theirs share one
    // provider set with the unlock and dismiss conditions.
    const ConditionMaker makeCondition = [this, &conditionFactory](const IConditionData* record) {
        return conditionFactory.Create(*this, record, &_conditionProviders);
    };
    for (const auto& subscription : _config->UpdaterSubscriptions) {
        for (game::TriggerEvent event : subscription.TriggerEvents) {
            auto& list = _updaters[event];  // made even when no updater follows
            // Made anew for each event, so a subscription to two events gets two updaters with
            // separate conditions. A null result is skipped.
            auto updater = updaterFactory.Create(subscription.UpdaterData.get(), *this, makeCondition);
            if (!updater) continue;
            list.push_back(UpdaterWrapper{std::move(updater), subscription.SpecifyState,
                                          subscription.Available, subscription.Unlocked,
                                          subscription.Displayed, subscription.Dismissed});
        }
    }
}

void PromptEntry::ChangeState(PromptState state) {
    _promptData.CurrentState = state;
    Save();
    OnStateChanged.Publish(state);
}

void PromptEntry::SetLastDisplayTimestamp(std::int64_t unixSeconds) {
    _promptData.LastDisplayTimestamp = unixSeconds;
    Save();
}

void PromptEntry::SetDisplayCount(int count) {
    _promptData.DisplayCount = count;
    Save();
}

void PromptEntry::ForceChangeState(PromptState state) {
    // Runs before ChangeState overwrites the current state, since the handler needs the old state
    // to find the list the prompt is in.
    if (_handlePromptForceChangeState) _handlePromptForceChangeState(*this, _promptData.CurrentState, state);
    ChangeState(state);
}

void PromptEntry::MarkDisplayed(bool highPriorityQueueUsed) {
    // Set directly, not through the setters, so that one save covers the whole show. The group is
    // not told; it notices the new state at its next update.
    _promptData.CurrentState = PromptState::Displayed;
    _promptData.DisplayCount += 1;
    _promptData.LastDisplayTimestamp = _time.CurrentTimeSeconds();
    if (highPriorityQueueUsed) _promptData.HighPriorityQueueUsed = true;
    Save();
}

bool PromptEntry::IsOnCooldown() const {
    // With a cooldown of 3600 and a show at 10000, the prompt is held back at 13599 and free at
    // 13600. A timestamp of 0 makes the elapsed time the whole Unix time, which is how a reset
    // ends the cooldown.
    const std::int64_t elapsed = _time.CurrentTimeSeconds() - _promptData.LastDisplayTimestamp;
    return elapsed < static_cast<std::int64_t>(_config->CooldownInSeconds);
}

int PromptEntry::GetPriority() const { return _priorityCalculator->GetPriority(); }

bool PromptEntry::ShouldUnlock() {
    // Stops at the first condition that fails, so later ones are not evaluated. With no conditions
    // the prompt unlocks at once.
    return std::ranges::all_of(_unlockConditions,
                               [](auto& condition) { return condition->ConditionResolved(); });
}

bool PromptEntry::ShouldDismiss() {
    bool all = true;
    // The call stands left of `&&` so that each condition is evaluated even after one has failed.
    // An empty list gives true.
    for (auto& condition : _dismissConditions) all = condition->ConditionResolved() && all;
    return all;
}

void PromptEntry::TriggerEvent(game::TriggerEvent event) {
    auto found = _updaters.find(event);
    if (found == _updaters.end()) return;
    // The state is read again for each updater, so one that changes it decides which of the later
    // ones run.
    for (auto& wrapper : found->second)
        if (wrapper.ShouldUpdate(_promptData.CurrentState)) wrapper.Updater->Update();
}

std::string PromptEntry::ToString() const {
    const char* state = boost::describe::enum_to_string(_promptData.CurrentState, "unknown");
    return fmt::format("{} (group {}, state {}, shown {} times)", _id, _config->GroupId, state,
                       _promptData.DisplayCount);
}

}  // namespace game
