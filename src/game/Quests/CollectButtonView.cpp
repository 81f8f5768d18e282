/*
 * Each call sets every linked object on or off from the given state alone, so calls may repeat or
 * come in any order; an unlinked object is passed over.
 */
#include "game/Quests/CollectButtonView.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "game/Ads/RewardedAdButtonView.h"

RAILHEAD_COMPONENT(game::CollectButtonView);

namespace game {

void CollectButtonView::ToggleState(State state) {
    if (_collectButton) _collectButton->SetActive(state == State::Ready);
    if (_inactiveButton) _inactiveButton->SetActive(state == State::Progress);
    if (_rewardedAdButton) _rewardedAdButton->Owner().SetActive(state == State::Progress);
    if (_doneObject) _doneObject->SetActive(state == State::Collected);
}

}  // namespace game
