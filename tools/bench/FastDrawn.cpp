#include "Child.h"
#include "FastParts.h"
#include "Session.h"
#include "app/Startup.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Options.h"
#include "engine/scene/World.h"
#include "game/MapGeneration/IMapGenerationService.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"

#include <GLES3/gl3.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace bench {

namespace {

constexpr int LaunchRounds = 5;
constexpr int FramesMeasured = 120;
constexpr double DrawnRunSeconds = 10.0;
constexpr int BusyPlaySeconds = 20;  // of the busy run, before its frames are drawn
constexpr int NearRow = 50, FarRow = 2000;
// Stage 1 of the far run: difficulty, start speed, acceleration, length, coins. The train starts
// as slowly as the shipped one, so that the first perk comes before the authored track runs out,
// and gathers speed enough to reach row 2,000 in the time the bench can give; the finish lies past
// the far row.
constexpr const char* FarStage = "1,1,1,0.35,3000,100";
// The far run's perk levels: the first as soon as the shipped one, then one every
// `FarLevelExperience`, `FarLevels` of them, so that a perk of more track comes before the train
// eats the few pieces at which a player takes one, and the levels last the whole run.
constexpr int FarFirstLevelExperience = 5, FarLevelExperience = 2, FarLevels = 2000;
// The far run's perks: those of track give it by the hundred, and every other value of a perk is
// 0. The crowd of workers and its pace stay as they start and no perk slows the train, so the
// two frames compared differ in the distance played and little else.
constexpr int FarTrackPerPerk = 300;
constexpr double FarPlaySeconds = 900;

/// The bench itself, started again to run one probe.
std::string Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

/// The game's drawing as a player sees it, interface included, in a window that needs no display.
void DrawLikeThePlayer(Session& session) {
    auto& app = session.Application();
    app.SetGraphics(engine::CreateGraphics(app, {app.Settings().Product(), app.Options().size}, true));
}

/// Frames drawn one after another while the run goes on: the median and the slowest, in wall and
/// in main-thread time.
nlohmann::json DrawFrames(Session& session, int count) {
    std::vector<double> wall, cpu, all;
    for (int frame = 0; frame < count; ++frame) {
        const auto started = Clock::now();
        const double cpuStarted = ThreadSeconds();
        const double allStarted = ProcessSeconds();
        session.Application().Frame(1.0 / 60.0, /*draw=*/true);
        glFinish();  // the frame is on screen, not merely queued
        wall.push_back(Milliseconds(Clock::now() - started));
        cpu.push_back((ThreadSeconds() - cpuStarted) * 1000.0);
        all.push_back((ProcessSeconds() - allStarted) * 1000.0);
    }
    return {{"median", Median(wall)},
            {"max", *std::max_element(wall.begin(), wall.end())},
            {"cpuMedian", Median(cpu)},
            {"allThreadsMedian", Median(all)}};
}

/// 120 frames drawn at 540x960 twenty seconds into a run with ten workers, as the game plays on.
std::string BusyFrames() {
    DataFolder assets;
    OverrideLines(assets.path, "config/MiningStatConfig.yaml", [](const std::string& line) {
        return line.starts_with("_minerCount:") ? std::string("_minerCount: 10") : line;
    });
    DataFolder data;
    Session session(data.path, 7, {540, 960}, {assets.path});
    if (!session.StartRun()) throw std::runtime_error("the run did not start");
    DrawLikeThePlayer(session);
    // Drawn in the middle of play, with ten workers about and the track ahead, not under the end
    // of run's popup, which covers much of the world.
    const auto played = session.Do("autoplay " + std::to_string(BusyPlaySeconds));
    if (played.value("outcome", "") != "playing")
        throw std::runtime_error("the run ended before its busy frames");
    return DrawFrames(session, FramesMeasured).dump();
}

/// The engine's row on the map.
int TrainRow(Session& session) {
    auto* map = session.Service<game::IMapGenerationService>();
    auto* spawner = session.Service<game::IRailVehicleSpawnerService>();
    auto* train = spawner ? spawner->GetTrainTransform() : nullptr;
    return map && train ? map->GetZCoordinate(train->Transform().Position()) : -1;
}

/// A stage long enough to reach row 2,000, with a fast train, perks that come often and rail perks
/// that give track by the hundred: drawn frames at row 50 and as far up the same run as
/// `FarPlaySeconds` of play go, at most row 2,000.
std::string FrameByRow() {
    DataFolder assets;
    OverrideLines(assets.path, "sheets/PerksConfig_CampaignDifficulty.csv", [](const std::string& line) {
        return line.starts_with("1,") ? std::string(FarStage) : line;
    });
    OverrideLines(assets.path, "sheets/PerksConfig_Perks.csv", [](std::string line) {
        // id,effect,group, the effect a map of values: {railPiece: 4, trainBreak: 6}.
        for (auto at = line.find(": "); at != std::string::npos; at = line.find(": ", at + 2)) {
            const auto end = line.find_first_of(",}", at);
            const bool track = line.compare(line.find_last_of("{ ", at) + 1, 9, "railPiece") == 0;
            line =
                line.substr(0, at + 2) + (track ? std::to_string(FarTrackPerPerk) : "0") + line.substr(end);
        }
        return line;
    });
    {
        std::ofstream levels(assets.path / "sheets/PerksConfig_CampaignExperience.csv");
        levels << "level,exp\n0,0\n";
        for (int level = 1; level < FarLevels; ++level)
            levels << level << ',' << FarFirstLevelExperience + (level - 1) * FarLevelExperience << '\n';
    }
    DataFolder data;
    Session session(data.path, 7, {540, 960}, {assets.path});
    if (!session.StartRun()) throw std::runtime_error("the run did not start");
    DrawLikeThePlayer(session);
    nlohmann::json result;
    double played = 0;
    for (const int row : {NearRow, FarRow}) {
        while (TrainRow(session) < row && played < FarPlaySeconds) {
            const auto answer = session.Do("autoplay 5");
            played += answer.value("seconds", 0.0);
            if (answer.value("outcome", "") != "playing") break;
        }
        result[row == NearRow ? "near" : "far"] = DrawFrames(session, FramesMeasured / 2);
        result[row == NearRow ? "nearRow" : "farRow"] = TrainRow(session);
        result[row == NearRow ? "nearKiB" : "farKiB"] = ResidentKiB();
    }
    return result.dump();
}

}  // namespace

std::string BusyFrame() { return BusyFrames(); }
std::string FarFrames() { return FrameByRow(); }

namespace {

std::string Mib(long kib) { return fmt::format("{:.1f} MiB", static_cast<double>(kib) / 1024.0); }

}  // namespace

int RunProbe(const std::string& probe, const std::filesystem::path& dataFolder) {
    if (probe == "launch") {
        // What `railhead` does up to its first frame, that frame drawn and finished.
        engine::Preferences(dataFolder).SetInt("AnalyticsConsent", 1);
        const std::string folder = dataFolder.string();
        const char* argv[] = {"railhead", "--data-dir", folder.c_str(), "--seed", "7"};
        auto commandLine = engine::ParseCommandLine(engine::Program::Game, 5, argv);
        engine::Application application(std::move(commandLine.options),
                                        std::make_shared<engine::SystemWallClock>());
        engine::DesktopHost host(application);
        game::StartGame(application);
        application.Frame(1.0 / 60.0, /*draw=*/true);
        glFinish();
        std::puts("drawn");
        std::fflush(stdout);
        std::_Exit(0);  // the bench has what it measures; the teardown is not part of it
    }
    if (probe == "busy") {
        // The busy frames alone, for profiling the drawing.
        std::puts(BusyFrames().c_str());
        return 0;
    }
    if (probe == "drawn-run") {
        Session session(dataFolder, 7);
        if (!session.StartRun()) return 1;
        DrawLikeThePlayer(session);
        // The driver's frames do not draw: each one is drawn and shown at its end, as a window would.
        auto& app = session.Application();
        const engine::Disposable drawing = app.World().On(engine::Phase::EndOfFrame, 0, [&app] {
            app.World().Draw();
            app.Graphics()->Present();
        });
        session.Do(fmt::format("autoplay {}", DrawnRunSeconds));
        std::puts("played");
        std::fflush(stdout);
        std::_Exit(0);
    }
    return 2;
}

void MeasureDrawn(std::vector<Line>& lines) {
    // Both programs draw into a window that needs no display, the same for each.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);

    std::vector<double> bare, game;
    long barePeak = 0;
    bool launched = true;
    for (int round = 0; round < LaunchRounds && launched; ++round) {
        const auto window = Launch(RAILHEAD_BARE_WINDOW, {});
        DataFolder data;
        const auto started = Launch(Self(), {"--probe", "launch", "--probe-data", data.path.string()});
        launched = window.firstLine == "drawn" && started.firstLine == "drawn";
        bare.push_back(window.secondsToFirstLine * 1000.0);
        game.push_back(started.secondsToFirstLine * 1000.0);
        barePeak = std::max(barePeak, window.peakKiB);
    }
    if (!launched) {
        lines.push_back({"launch to the first drawn frame", "failed: a program drew nothing", "", false});
    } else {
        const double ratio = Median(game) / Median(bare);
        lines.push_back(
            {"launch to the first drawn frame against a bare ES 3 triangle window",
             fmt::format("median {:.0f} ms against {:.0f} ms ({:.1f} x)", Median(game), Median(bare), ratio),
             "<= 3 x", ratio <= 3});
    }

    DataFolder data;
    const auto run = Launch(Self(), {"--probe", "drawn-run", "--probe-data", data.path.string()});
    if (run.firstLine != "played" || barePeak == 0) {
        lines.push_back({"peak memory of a drawn run", "failed: the run did not play", "", false});
    } else {
        const long above = run.peakKiB - barePeak;
        lines.push_back({"peak memory of a drawn run against the bare window",
                         fmt::format("{} against {} (+{})", Mib(run.peakKiB), Mib(barePeak), Mib(above)),
                         "<= +80 MiB", above <= 80 * 1024});
    }

    const auto busy = InChild(BusyFrames);
    if (busy.contains("error"))
        lines.push_back({"drawn busy frame, 540x960", busy["error"], "", false});
    else
        lines.push_back(
            {"drawn busy frame, 540x960, software renderer, interface included",
             fmt::format("median {:.1f} ms (max {:.1f}; main thread {:.1f} ms)", busy["median"].get<double>(),
                         busy["max"].get<double>(), busy["cpuMedian"].get<double>()),
             "median <= 16.7 ms", busy["median"].get<double>() <= 16.7});

    const auto rows = InChild(FrameByRow);
    if (rows.contains("error")) {
        lines.push_back({"frame at row 2,000 against row 50", rows["error"], "", false});
    } else {
        const double nearMs = rows["near"]["median"].get<double>(),
                     farMs = rows["far"]["median"].get<double>();
        const int farRow = rows["farRow"].get<int>();
        lines.push_back(
            {fmt::format("drawn frame at row {} (of {} asked for) against row {}", farRow, FarRow,
                         rows["nearRow"].get<int>()),
             fmt::format("median {:.1f} ms against {:.1f} ms ({:.2f} x; main thread {:.1f} against "
                         "{:.1f} ms; resident memory {} against {})",
                         farMs, nearMs, farMs / nearMs, rows["far"]["cpuMedian"].get<double>(),
                         rows["near"]["cpuMedian"].get<double>(), Mib(rows["farKiB"].get<long>()),
                         Mib(rows["nearKiB"].get<long>())),
             "<= 1.2 x at row 2,000", farRow >= FarRow && farMs <= 1.2 * nearMs});
    }
}

}  // namespace bench
