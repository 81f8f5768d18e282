#include "game/GameRuntime/Autoplay.h"

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "engine/di/Context.h"
#include "engine/host/Application.h"
#include "engine/host/Driver.h"
#include "engine/scene/GameObject.h"
#include "game/GameplayPerks/PerkSelectionPopupView.h"
#include "game/MapGeneration/IMapGenerationService.h"
#include "game/RailRoads/RailRoadBuildButtonsView.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/RailVehicles/TrainView.h"
#include "game/Stats/IStatsAggregatorsService.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace game {

namespace {

constexpr double MaxWaitForTargetSeconds = 2.0;

constexpr double MaxSeconds = 1800.0;  // of unscaled time: far beyond any stage
constexpr int LookAheadRows = 20;      // how far up the ground a player reads before choosing
constexpr int LookBehindRows = 16;
constexpr std::size_t LookAheadTiles = 1200;
// Below this much track ahead the player takes more track over helpers: so many pieces, and for a
// fast train so many seconds of its run, since it eats a few pieces in no time.
constexpr int TrackAheadWanted = 8;
constexpr double TrackAheadSeconds = 8.0;

/// The helpers a player prefers once the track ahead is long enough: more hands first, then a
/// slower train (more time to mine before the track runs out), then faster mining.
constexpr std::string_view HelperPreference[] = {"worker_extra", "train_brake",  "mine_carry",
                                                 "mine_hard",    "worker_quick", "train_study"};

bool PopupOpen(engine::Driver& driver, std::string_view name) {
    for (const auto& open : driver.App().OpenPopups())
        if (open == name) return true;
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

/// A service of the run's scene, or null outside a run.
template <typename T>
T* FindInRun(engine::World& world) {
    auto* project = engine::ProjectContext::Find(world);
    if (!project || !project->Built()) return nullptr;
    auto* stack = project->Container().TryResolve<core::DynamicDiContainerResolver>();
    if (!stack || stack->Depth() == 0) return nullptr;
    return stack->GetContainer().TryResolve<T>();
}

IMapGenerationService* FindMap(engine::World& world) { return FindInRun<IMapGenerationService>(world); }

/// What the ground beyond one free direction offers: the row furthest up the map that free tiles
/// lead to (relative to the open end, at most `LookAheadRows`; -1 when the direction's own tile is
/// blocked), and the fewest tiles to walk from the direction's tile to that row.
struct WayUp {
    int rows = -1;
    int steps = 0;
    /// Further up first; as far up, the shorter way.
    bool operator<(const WayUp& other) const {
        return rows != other.rows ? rows < other.rows : steps > other.steps;
    }
};

/// Walks the free ground from `start`, the tile of one direction, breadth first, without passing
/// the open end at `end`: a player sees the ground ahead and does not lay track into a pocket. The
/// way round a wall of rocks may lead well back down the map first, so the walk looks as far
/// behind as a chunk is long. Track already laid is free ground: new track may cross it.
WayUp WayUpFrom(IMapGenerationService& map, glm::vec3 start, glm::vec3 end) {
    const auto key = [&](glm::vec3 at) {
        return std::pair{static_cast<int>(std::lround(at.x - end.x)),
                         static_cast<int>(std::lround(at.z - end.z))};
    };
    if (map.IsObstacleAtPosition(start)) return {};
    std::set<std::pair<int, int>> seen{key(end), key(start)};
    std::deque<std::pair<glm::vec3, int>> open{{start, 0}};
    WayUp best{key(start).second, 0};
    while (!open.empty() && seen.size() < LookAheadTiles && best.rows < LookAheadRows) {
        const auto [at, steps] = open.front();
        open.pop_front();
        for (const glm::vec3 step :
             {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1)}) {
            const glm::vec3 next = at + step;
            const auto tile = key(next);
            if (tile.second < -LookBehindRows || tile.second > LookAheadRows || seen.contains(tile)) continue;
            seen.insert(tile);
            if (map.IsObstacleAtPosition(next)) continue;
            // Breadth first, so the first tile found on a row is the nearest one on it.
            if (tile.second > best.rows) best = {tile.second, steps + 1};
            open.emplace_back(next, steps + 1);
        }
    }
    return best;
}

std::string ErrorOf(const std::string& answer) {
    const auto at = answer.find("\"error\":");
    return at == std::string::npos ? answer : answer.substr(at + 8);
}

}  // namespace

int ChoosePerk(const std::vector<std::string>& offered, int piecesAhead, double speed) {
    const double wanted = std::max<double>(TrackAheadWanted, TrackAheadSeconds * speed);
    if (offered.size() < 2 || piecesAhead < wanted) return 0;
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
    // The turns laid on a run's track so far, kept from one command to the next, so that a run
    // played in several stretches keeps heading up the map.
    struct Heading {
        engine::Handle<RailRoadBuildButtonsView> prompt;
        int turns = 0;
    };
    auto heading = std::make_shared<Heading>();
    driver.AddCommand(
        "autoplay", "autoplay [no-rail] [SECONDS]",
        [&driver, heading](const engine::Driver::Arguments& arguments) {
            bool takesRail = true;
            double limit = MaxSeconds;
            for (const auto& word : arguments) {
                if (word == "no-rail" && takesRail) {
                    takesRail = false;
                    continue;
                }
                const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), limit);
                if (error != std::errc{} || end != word.data() + word.size() || !(limit > 0))
                    return engine::DriveReply::Fail(
                        "autoplay takes no-rail (never choose more track) and a number of seconds above 0, "
                        "not " +
                        word);
            }
            // The prompt lives as long as the run; looked up once, because a search of the whole
            // hierarchy every frame would cost more than the game's own frame.
            engine::Handle<RailRoadBuildButtonsView> prompt;
            for (auto* object : driver.Resolve("RailRoadBuildButtonsView").objects)
                if (object)
                    if (auto* view = object->GetComponent<RailRoadBuildButtonsView>()) prompt = view;
            if (!prompt) return engine::DriveReply::Fail("no run is under way");
            if (heading->prompt.Get() != prompt.Get()) *heading = Heading{prompt, 0};  // a new run
            int& turns = heading->turns;
            int taps = 0, pieces = 0, perks = 0, trackPerks = 0;
            double played = 0, firstPerk = -1, lastPerk = -1;
            // Read as the run ends: the track the perks allowed, and the train's speed.
            double allowance = 0, speed = 0;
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
            auto step = [&] {
                driver.Step();
                played += driver.FrameSeconds();
            };
            // Besides the outcome: how many perks came and how many of them were track, when the
            // last came, the track the perks allowed against the pieces laid (more allowed than laid
            // means the track had nowhere to go) and the train's speed at the end, in pieces a second.
            auto answer = [&](std::string_view outcome) {
                return engine::DriveReply::Ok(fmt::format(
                    R"({{"outcome":"{}","taps":{},"pieces":{},"seconds":{:.3f},"firstPerkSeconds":{:.3f},)"
                    R"("perks":{},"trackPerks":{},"lastPerkSeconds":{:.3f},"allowance":{:.0f},"speed":{:.3f}}})",
                    outcome, taps, pieces, played, firstPerk, perks, trackPerks, lastPerk, allowance, speed));
            };
            // The run's stats live as long as the run, like the prompt.
            auto* stats = FindInRun<IStatsAggregatorsService>(driver.App().World());
            StatAggregator* allowanceStat =
                stats ? stats->GetStat(StatAggregatorId::RailPieceCount) : nullptr;
            StatAggregator* speedStat = stats ? stats->GetStat(StatAggregatorId::RailVehicleSpeed) : nullptr;
            while (played < MaxSeconds) {
                if (allowanceStat) allowance = allowanceStat->CachedValue();
                if (speedStat) speed = speedStat->CachedValue();
                if (PopupOpen(driver, "Win")) return answer("won");
                if (PopupOpen(driver, "Lose")) return answer("lost");
                if (played >= limit) return answer("playing");
                std::string failure;
                if (PopupOpen(driver, "PerkSelection")) {
                    if (firstPerk < 0) firstPerk = played;
                    lastPerk = played;
                    // The first card is always more track; without it, the player only takes helpers.
                    const int card =
                        ChoosePerk(OfferedPerks(driver), takesRail ? PiecesAhead(driver) : 1 << 30,
                                   speedStat ? speedStat->CachedValue() : 0.0);
                    ++perks;
                    trackPerks += card == 0 ? 1 : 0;
                    failure = tap(fmt::format("PerkCardView[{}]._selectButton", card));
                    driver.RunFor(0.1);  // the next draw comes in
                    played += 0.1;
                } else if (prompt && prompt->IsShown()) {
                    const TrackChoice offered{prompt->IsOffered(RailDirectionOptions::Straight),
                                              prompt->IsOffered(RailDirectionOptions::Left),
                                              prompt->IsOffered(RailDirectionOptions::Right)};
                    // Of the free directions, those whose ground leads furthest up by the shortest way; then
                    // the usual order.
                    TrackChoice open = offered;
                    auto first = [&](std::string_view field) -> engine::GameObject* {
                        const auto found =
                            driver.Resolve(fmt::format("RailRoadBuildButtonsView.{}", field)).objects;
                        return found.empty() ? nullptr : found.front();
                    };
                    auto* map = FindMap(driver.App().World());
                    if (auto* container = first("Container"); map && container) {
                        const glm::vec3 end = container->Transform().Position();
                        engine::GameObject* arrows[] = {first("BuildStraightButton"),
                                                        first("BuildLeftButton"), first("BuildRightButton")};
                        bool* flags[] = {&open.straight, &open.left, &open.right};
                        WayUp way[3], best;
                        for (int option = 0; option < 3; ++option)
                            if (*flags[option] && arrows[option]) {
                                way[option] = WayUpFrom(*map, arrows[option]->Transform().Position(), end);
                                best = std::max(best, way[option]);
                            }
                        for (int option = 0; option < 3; ++option)
                            if (*flags[option] && arrows[option] && way[option] < best)
                                *flags[option] = false;
                    }
                    const int choice = ChooseDirection(open, turns);
                    if (choice < 0) {
                        step();
                    } else {
                        // A button the player cannot reach (out of view, under the interface) is
                        // passed over for the next free direction, as a finger would.
                        static constexpr std::string_view Buttons[] = {"BuildStraightButton",
                                                                       "BuildLeftButton", "BuildRightButton"};
                        const bool free[] = {offered.straight, offered.left, offered.right};
                        for (int option : {choice, 0, 1, 2}) {
                            if (!free[option]) continue;
                            failure = tap(fmt::format("RailRoadBuildButtonsView.{}", Buttons[option]));
                            if (!failure.empty()) continue;
                            turns += option == 1 ? -1 : option == 2 ? 1 : 0;
                            ++pieces;
                            break;
                        }
                    }
                } else {
                    step();
                }
                if (!failure.empty()) return engine::DriveReply::Fail(failure);
            }
            return engine::DriveReply::Fail(
                fmt::format("the run had not ended after {} seconds", MaxSeconds));
        });
}

}  // namespace game
