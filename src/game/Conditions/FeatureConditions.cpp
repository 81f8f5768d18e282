/*
 * Answers each condition by asking another feature's repository at every call and caching nothing
 * here. The repositories are held by reference, so they must outlive the conditions.
 */
#include "game/Conditions/FeatureConditions.h"

#include "core/ExtensionMethods/EnumExtensions.h"
#include "game/LocalNotifications/LocalNotifications.h"
#include "game/RateUs/RateUs.h"
#include "game/Tutorial/TutorialTypes.h"

namespace game {

TutorialComplete::TutorialComplete(const TutorialCompleteData& data, const ITutorialRepository& tutorials)
    : _tutorial(data.TutorialType), _tutorials(tutorials) {}

// The tutorial's name stays text until now, so it is converted on each evaluation, not in the
// constructor.
bool TutorialComplete::ConditionResolved() {
    return _tutorials.GetTutorialComplete(core::EnumExtensions::ToEnum<TutorialType>(_tutorial));
}

TutorialStepComplete::TutorialStepComplete(const TutorialStepCompleteData& data,
                                           const ITutorialRepository& tutorials)
    : _tutorial(data.TutorialType), _step(data.TutorialStep), _tutorials(tutorials) {}

// With `_step` 3, a stored step of 2 fails while 3 or 4 holds.
bool TutorialStepComplete::ConditionResolved() {
    return _tutorials.GetTutorialStepComplete(core::EnumExtensions::ToEnum<TutorialType>(_tutorial)) >= _step;
}

bool NotificationsAccepted::ConditionResolved() { return _notifications.IsLocalNotificationsAccepted(); }

bool RateUsRequested::ConditionResolved() { return _rateUs.IsRateDone(); }

}  // namespace game
