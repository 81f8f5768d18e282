#include "game/GameRuntime/Autoplay.h"

#include "engine/host/Driver.h"
#include "engine/scene/GameObject.h"
#include "game/GameplayPerks/PerkSelectionPopupView.h"
#include "game/RailRoads/RailRoadBuildButtonsView.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/RailVehicles/TrainView.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace game {

namespace {

constexpr double MaxWaitForTargetSeconds = 2.0;

constexpr double MaxSeconds = 1800.0;  // of unscaled time: far beyond any stage
constexpr int TrackAheadWanted = 8;    // pieces: below this the player takes more track over helpers

/// The helpers a player prefers once the track ahead is long enough: more hands first, then a
/// slower train (more time to mine before the track runs out), then faster mining.
constexpr std::string_view HelperPreference[] = {"worker_extra", "train_brake",  "mine_carry",
                                                 "mine_hard",    "worker_quick", "train_study"};

bool Shown(const engine::Driver& driver, std::string_view target) {
    for (auto* object : driver.Resolve(target).objects)
        if (object && object->ActiveInHierarchy()) return true;
    return false;
}

template <typename T>
T* FirstLive(const engine::Driver& driver, std::string_view target) {
    for (auto* object : driver.Resolve(target).objects)
        if (object && object->ActiveInHierarchy())
            if (auto* component = object->GetComponent<T>()) return component;
    return nullptr;
}

/// The pieces between the engine and the open end of the track.
int PiecesAhead(const engine::Driver& driver) {
    auto* train = FirstLive<TrainView>(driver, "TrainView");
    auto* track = FirstLive<RailRoadView>(driver, "RailRoadView");
    if (!train || !track) return 0;
    return std::max(0, track->GetLastPieceIndex() - train->GetCurrentRailIndex());
}

/// The perk ids of the cards on offer, in order.
std::vector<std::string> OfferedPerks(const engine::Driver& driver) {
    std::vector<std::string> ids;
    for (auto* object : driver.Resolve("PerkCardView").objects)
        if (object && object->ActiveInHierarchy())
            if (auto* card = object->GetComponent<PerkCardView>()) ids.push_back(card->PerkId());
    return ids;
}

std::string ErrorOf(const std::string& answer) {
    const auto at = answer.find("\"error\":");
    return at == std::string::npos ? answer : answer.substr(at + 8);
}

}  // namespace

int ChoosePerk(const std::vector<std::string>& offered, int piecesAhead) {
    if (offered.size() < 2 || piecesAhead < TrackAheadWanted) return 0;
    auto rank = [](const std::string& id) {
        return std::distance(std::begin(HelperPreference), std::ranges::find(HelperPreference, id));
    };
    int best = 1;
    for (int i = 2; i < static_cast<int>(offered.size()); ++i)
        if (rank(offered[i]) < rank(offered[best])) best = i;
    return best;
}

int ChooseDirection(const TrackChoice& offered, int turns) {
    // Turned away from the way up: turn back first. Otherwise straight on, then whichever side
    // keeps the track nearest to heading up.
    if (turns < 0 && offered.right) return 2;
    if (turns > 0 && offered.left) return 1;
    if (offered.straight) return 0;
    if (turns <= 0 && offered.right) return 2;
    if (offered.left) return 1;
    if (offered.right) return 2;
    return -1;
}

void AddAutoplayCommand(engine::Driver& driver) {
    driver.AddCommand(
        "autoplay", "autoplay [SECONDS]", [&driver](const engine::Driver::Arguments& arguments) {
            if (driver.Resolve("RailRoadBuildButtonsView").objects.empty())
                return engine::DriveReply::Fail("no run is under way");
            double limit = MaxSeconds;
            if (!arguments.empty()) {
                const auto& word = arguments[0];
                const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), limit);
                if (error != std::errc{} || end != word.data() + word.size() || !(limit > 0))
                    return engine::DriveReply::Fail("autoplay takes a number of seconds above 0, not " +
                                                    word);
            }
            int taps = 0, turns = 0;
            double played = 0;
            // A player waits for what they want to press to be there: a popup that is still easing out
            // covers the world for a moment. Two seconds is more than any screen takes.
            auto tap = [&](const std::string& target) -> std::string {
                std::string answer;
                for (double waited = 0; waited <= MaxWaitForTargetSeconds; waited += driver.FrameSeconds()) {
                    answer = driver.Execute("tap " + target);
                    if (answer.find("\"ok\":true") != std::string::npos) {
                        played += 2 * driver.FrameSeconds();
                        ++taps;
                        return {};
                    }
                    driver.Step();
                    played += driver.FrameSeconds();
                }
                return "could not tap " + target + ": " + ErrorOf(answer);
            };
            auto answer = [&](std::string_view outcome) {
                return engine::DriveReply::Ok(
                    fmt::format(R"({{"outcome":"{}","taps":{},"seconds":{:.3f}}})", outcome, taps, played));
            };
            while (played < MaxSeconds) {
                if (played >= limit && limit < MaxSeconds) return answer("playing");
                if (Shown(driver, "WinPopup")) return answer("won");
                if (Shown(driver, "LosePopup")) return answer("lost");
                std::string failure;
                if (Shown(driver, "PerkSelectionPopupView")) {
                    const int card = ChoosePerk(OfferedPerks(driver), PiecesAhead(driver));
                    failure = tap(fmt::format("PerkCardView[{}]._selectButton", card));
                    driver.RunFor(0.1);  // the next draw comes in
                    played += 0.1;
                } else if (auto* prompt =
                               FirstLive<RailRoadBuildButtonsView>(driver, "RailRoadBuildButtonsView");
                           prompt && prompt->IsShown()) {
                    const TrackChoice offered{prompt->IsOffered(RailDirectionOptions::Straight),
                                              prompt->IsOffered(RailDirectionOptions::Left),
                                              prompt->IsOffered(RailDirectionOptions::Right)};
                    switch (ChooseDirection(offered, turns)) {
                        case 0:
                            failure = tap("RailRoadBuildButtonsView.BuildStraightButton");
                            break;
                        case 1:
                            failure = tap("RailRoadBuildButtonsView.BuildLeftButton");
                            --turns;
                            break;
                        case 2:
                            failure = tap("RailRoadBuildButtonsView.BuildRightButton");
                            ++turns;
                            break;
                        default:
                            driver.Step();
                            played += driver.FrameSeconds();
                    }
                } else {
                    driver.Step();
                    played += driver.FrameSeconds();
                }
                if (!failure.empty()) return engine::DriveReply::Fail(failure);
            }
            return engine::DriveReply::Fail(
                fmt::format("the run had not ended after {} seconds", MaxSeconds));
        });
}

}  // namespace game
