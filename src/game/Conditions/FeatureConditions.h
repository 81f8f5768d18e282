#pragma once

// Conditions on the state of other features: tutorials, reminders and rate-us.

#include "game/Conditions/Conditions.h"

namespace game {

class ILocalNotificationsRepository;
class IRateUsRepository;
class ITutorialRepository;

// Conditions on other features' saved state. The factory does not make them (their records hold
// like any record it does not test); a feature that wants them builds them itself.

/// Holds once the named tutorial is complete.
class TutorialComplete final : public ICondition {
public:
    TutorialComplete(const TutorialCompleteData& data, const ITutorialRepository& tutorials);
    bool ConditionResolved() override;
    std::string GetUnresolvedDescription() override { return {}; }

private:
    std::string _tutorial;
    const ITutorialRepository& _tutorials;
};

/// Holds once the named tutorial's last completed step has reached `TutorialStep`.
class TutorialStepComplete final : public ICondition {
public:
    TutorialStepComplete(const TutorialStepCompleteData& data, const ITutorialRepository& tutorials);
    bool ConditionResolved() override;
    std::string GetUnresolvedDescription() override { return {}; }

private:
    std::string _tutorial;
    int _step;
    const ITutorialRepository& _tutorials;
};

/// Holds while the player has let the game send notifications.
class NotificationsAccepted final : public ICondition {
public:
    explicit NotificationsAccepted(const ILocalNotificationsRepository& notifications)
        : _notifications(notifications) {}
    bool ConditionResolved() override;
    std::string GetUnresolvedDescription() override { return {}; }

private:
    const ILocalNotificationsRepository& _notifications;
};

/// Holds once the player has rated the game.
class RateUsRequested final : public ICondition {
public:
    explicit RateUsRequested(const IRateUsRepository& rateUs) : _rateUs(rateUs) {}
    bool ConditionResolved() override;
    std::string GetUnresolvedDescription() override { return {}; }

private:
    const IRateUsRepository& _rateUs;
};

}  // namespace game
