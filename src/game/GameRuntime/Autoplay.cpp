#include "game/GameRuntime/Autoplay.h"

#include "engine/host/Driver.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/RailRoads/RailPieceCounterWidget.h"
#include "game/RailRoads/RailRoadBuildButtonsView.h"

#include <fmt/format.h>

#include <charconv>
#include <string>
#include <string_view>

namespace game {

namespace {

constexpr double MaxSeconds = 1800.0;  // of unscaled time: far beyond any stage
constexpr int FewPieces = 6;           // below this the player takes more track over other perks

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

/// The pieces left to lay, as the counter shows them ("x3"); 0 when it is hidden.
int PiecesShown(const engine::Driver& driver) {
    for (auto* object : driver.Resolve("RailPieceCounterWidget._label").objects) {
        if (!object || !object->ActiveInHierarchy()) continue;
        auto* text = object->GetComponent<engine::ui::Text>();
        if (!text || text->text.size() < 2) continue;
        int count = 0;
        std::from_chars(text->text.data() + 1, text->text.data() + text->text.size(), count);
        return count;
    }
    return 0;
}

std::string ErrorOf(const std::string& answer) {
    const auto at = answer.find("\"error\":");
    return at == std::string::npos ? answer : answer.substr(at + 8);
}

}  // namespace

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
    driver.AddCommand("autoplay", "autoplay", [&driver](const engine::Driver::Arguments&) {
        if (driver.Resolve("RailRoadBuildButtonsView").objects.empty())
            return engine::DriveReply::Fail("no run is under way");
        int taps = 0, turns = 0;
        double played = 0;
        auto tap = [&](const std::string& target) -> std::string {
            const std::string answer = driver.Execute("tap " + target);
            played += 2 * driver.FrameSeconds();
            ++taps;
            if (answer.find("\"ok\":true") == std::string::npos)
                return "could not tap " + target + ": " + ErrorOf(answer);
            return {};
        };
        while (played < MaxSeconds) {
            if (Shown(driver, "WinPopup") || Shown(driver, "LosePopup")) {
                const bool won = Shown(driver, "WinPopup");
                return engine::DriveReply::Ok(fmt::format(R"({{"outcome":"{}","taps":{},"seconds":{:.3f}}})",
                                                          won ? "won" : "lost", taps, played));
            }
            std::string failure;
            if (Shown(driver, "PerkSelectionPopupView")) {
                // The first card is always more track; with enough in hand, a helper or a tool.
                const auto cards = driver.Resolve("PerkCardView").objects.size();
                const bool moreTrack = PiecesShown(driver) < FewPieces || cards < 2;
                failure = tap(moreTrack ? "PerkCardView[0]._selectButton" : "PerkCardView[1]._selectButton");
                driver.RunFor(0.1);  // the next draw comes in
                played += 0.1;
            } else if (auto* prompt = FirstLive<RailRoadBuildButtonsView>(driver, "RailRoadBuildButtonsView");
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
        return engine::DriveReply::Fail(fmt::format("the run had not ended after {} seconds", MaxSeconds));
    });
}

}  // namespace game
