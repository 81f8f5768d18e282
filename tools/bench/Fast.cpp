#include "Fast.h"

#include "Child.h"
#include "Session.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/base/Log.h"
#include "engine/host/Graphics.h"
#include "game/MapGeneration/MapGenerationService.h"
#include "game/SaveGame/SaveDriveCommand.h"

#include <fcntl.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

/// The shipped assets with the workers' base count changed, as a folder in front of them.
struct WorkerOverride {
    DataFolder folder;
    explicit WorkerOverride(int workers) {
        std::filesystem::create_directories(folder.path / "config");
        std::ifstream shipped(std::filesystem::path(RAILHEAD_SOURCE_ASSETS) / "config/MiningStatConfig.yaml");
        std::ofstream out(folder.path / "config/MiningStatConfig.yaml");
        for (std::string line; std::getline(shipped, line);)
            out << (line.starts_with("_minerCount:") ? fmt::format("_minerCount: {}", workers) : line)
                << '\n';
    }
};

bool StartRun(Session& session) {
    if (!session.RunUntil([&] { return session.PopupOpen("MainMenu"); }, 20)) return false;
    if (!session.RunUntil([&] { return session.Do("tap MainMenuPopupView._playButton").value("ok", false); },
                          3))
        return false;
    return session.RunUntil(
        [&] { return !session.Driver().Resolve("RailRoadBuildButtonsView").objects.empty(); }, 10);
}

/// One run played by `autoplay` without drawing: seconds of play per second of the machine's time.
std::string LogicSpeed(int workers) {
    WorkerOverride assets(workers);
    DataFolder data;
    Session session(data.path, 7, {540, 960}, {assets.folder.path});
    if (!StartRun(session)) throw std::runtime_error("the run did not start");
    // Seconds of play as the game's unscaled clock counts them, whether the run ends or gets stuck.
    const double before = session.Do("state").value("seconds", 0.0);
    const auto started = Clock::now();
    session.Do("autoplay");
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    const double played = session.Do("state").value("seconds", 0.0) - before;
    return nlohmann::json{{"played", played}, {"wall", wall}}.dump();
}

/// Frames drawn at 540x960 while a run with ten workers plays on.
std::string DrawnFrames() {
    WorkerOverride assets(10);
    DataFolder data;
    Session session(data.path, 7, {540, 960}, {assets.folder.path});
    if (!StartRun(session)) throw std::runtime_error("the run did not start");
    auto& app = session.Application();
    app.SetGraphics(engine::CreateGraphics(app, {app.Settings().Product(), app.Options().size}, false));
    std::vector<double> frames;
    session.Do("autoplay");  // until the run ends, so the world is at its busiest when it is drawn again
    for (int frame = 0; frame < 120; ++frame) {
        const auto started = Clock::now();
        app.Frame(1.0 / 60.0, /*draw=*/true);
        frames.push_back(Milliseconds(Clock::now() - started));
    }
    return nlohmann::json{{"median", Median(frames)},
                          {"max", *std::max_element(frames.begin(), frames.end())}}
        .dump();
}

/// Twenty growths of the map, each adding a chunk and rebuilding the navigation mesh.
std::string MapGrowth() {
    DataFolder data;
    Session session(data.path, 7);
    if (!StartRun(session)) throw std::runtime_error("the run did not start");
    auto* map = dynamic_cast<game::MapGenerationService*>(session.Service<game::IMapGenerationService>());
    if (!map) throw std::runtime_error("no map");
    std::vector<double> growths;
    for (int growth = 0; growth < 20; ++growth) {
        const float farEnd = static_cast<float>(map->TotalHeight());
        const auto started = Clock::now();
        map->IsObstacleAtPosition({0.0f, 0.0f, farEnd - 30.0f});
        growths.push_back(Milliseconds(Clock::now() - started));
    }
    return nlohmann::json{{"median", Median(growths)},
                          {"max", *std::max_element(growths.begin(), growths.end())}}
        .dump();
}

/// The process's resident memory after 5 and after 100 runs, each lost without laying track.
std::string MemoryOverRuns() {
    DataFolder data;
    Session session(data.path, 7);
    long afterFive = 0;
    for (int run = 1; run <= 100; ++run) {
        if (!session.PopupOpen("MainMenu") &&
            !session.RunUntil(
                [&] { return session.Do("tap HomeBottomHUDButton._buttonOpen").value("ok", false); }, 3))
            throw std::runtime_error("the home tab cannot be tapped");
        if (!StartRun(session)) throw std::runtime_error("the run did not start");
        session.Do("autoplay no-rail");
        if (!session.RunUntil([&] { return session.Do("tap LosePopup._gotToMenuButton").value("ok", false); },
                              3))
            throw std::runtime_error("the result popup cannot be left");
        session.RunUntil(
            [&] { return session.PopupOpen("MainMenu") || session.PopupOpen("PermanentUpgrades"); }, 20);
        if (run == 5) afterFive = ResidentKiB();
    }
    return nlohmann::json{{"five", afterFive}, {"hundred", ResidentKiB()}}.dump();
}

/// One write of the save: the main thread's share (serialising and handing over) and the worker's
/// write as the save reports it, against a bare write, sync and rename of the same bytes.
std::string SaveWrite() {
    engine::log::SetMinimumLevel(engine::log::Level::Info);
    static std::atomic<int> writeMs{-1};
    engine::log::SetListener([](engine::log::Level, std::string_view line) {
        constexpr std::string_view mark = "Game saved in ";
        if (const auto at = line.find(mark); at != std::string_view::npos)
            writeMs = std::atoi(std::string(line.substr(at + mark.size())).c_str());
    });
    DataFolder data;
    Session session(data.path, 7);
    if (!session.RunUntil([&] { return session.PopupOpen("MainMenu"); }, 20))
        throw std::runtime_error("no menu");
    session.RunUntil([] { return false; }, 1);  // the start's own writes settle
    auto* save = game::FindLiveSave(session.Application().World());
    auto* wallet = session.Service<core::IPlayerWalletService>();
    if (!save || !wallet) throw std::runtime_error("no save");
    wallet->AddCurrency("Coins", 1);  // a change waiting for the next write
    writeMs = -1;
    const auto started = Clock::now();
    save->SaveBatch();
    const double mainThread = Milliseconds(Clock::now() - started);
    // The save's worker runs on the machine's clock, not the game's: wait for it in real time.
    for (int waited = 0; writeMs < 0 && waited < 300; ++waited) {
        session.Driver().Step();
        ::usleep(10'000);
    }

    std::ifstream file(data.path / "compressedSave.gz", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto temporary = data.path / "bare.tmp", target = data.path / "bare.gz";
    const auto bareStarted = Clock::now();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0)
        throw std::runtime_error("the bare write failed");
    ::close(fd);
    std::filesystem::rename(temporary, target);
    const int folder = ::open(data.path.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    const double bare = Milliseconds(Clock::now() - bareStarted);
    engine::log::SetListener(nullptr);
    return nlohmann::json{
        {"main", mainThread}, {"write", writeMs.load()}, {"bare", bare}, {"bytes", bytes.size()}}
        .dump();
}

nlohmann::json InChild(std::string (*work)()) {
    const auto text = Finish(Start(work));
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception&) {
        return {{"error", "the measurement's process ended without a result"}};
    }
}

struct Line {
    std::string what, measured, budget;
    bool met;
};

}  // namespace

int MeasureFast(std::ostream& out) {
    out << "== Fast: each figure beside its budget (release build, simulated clock)\n";
    std::vector<Line> lines;
    const auto ten = InChild([] { return LogicSpeed(10); });
    const auto hundred = InChild([] { return LogicSpeed(100); });
    if (ten.contains("error") || hundred.contains("error")) {
        lines.push_back({"game logic without drawing", "failed", "", false});
    } else {
        const double speedTen = ten["played"].get<double>() / ten["wall"].get<double>();
        const double costTen = ten["wall"].get<double>() / ten["played"].get<double>();
        const double costHundred = hundred["wall"].get<double>() / hundred["played"].get<double>();
        lines.push_back({"game logic, 10 workers", fmt::format("{:.0f} x real time", speedTen), ">= 100 x",
                         speedTen >= 100});
        lines.push_back({"game logic, 100 workers against 10",
                         fmt::format("{:.1f} x the cost", costHundred / costTen), "<= 10 x",
                         costHundred / costTen <= 10});
    }
    const auto drawn = InChild(DrawnFrames);
    if (drawn.contains("error"))
        lines.push_back({"drawn busy frame, 540x960", drawn["error"], "", false});
    else
        lines.push_back({"drawn busy frame, 540x960, software renderer",
                         fmt::format("median {:.1f} ms (max {:.1f})", drawn["median"].get<double>(),
                                     drawn["max"].get<double>()),
                         "median <= 16.7 ms", drawn["median"].get<double>() <= 16.7});
    const auto growth = InChild(MapGrowth);
    if (growth.contains("error"))
        lines.push_back({"map growth", growth["error"], "", false});
    else
        lines.push_back({"map growth with its navigation rebuild",
                         fmt::format("median {:.1f} ms (max {:.1f})", growth["median"].get<double>(),
                                     growth["max"].get<double>()),
                         "<= 16 ms", growth["max"].get<double>() <= 16});
    const auto memory = InChild(MemoryOverRuns);
    if (memory.contains("error")) {
        lines.push_back({"memory over runs", memory["error"], "", false});
    } else {
        const double five = memory["five"].get<double>() / 1024,
                     hundredRuns = memory["hundred"].get<double>() / 1024;
        lines.push_back({"memory after 100 runs against 5",
                         fmt::format("{:.1f} MiB against {:.1f} MiB ({:+.1f}%)", hundredRuns, five,
                                     (hundredRuns / five - 1) * 100),
                         "within 5%", std::abs(hundredRuns / five - 1) <= 0.05});
    }
    const auto write = InChild(SaveWrite);
    if (write.contains("error")) {
        lines.push_back({"save write", write["error"], "", false});
    } else {
        const double main = write["main"].get<double>(), written = write["write"].get<double>(),
                     bare = write["bare"].get<double>();
        lines.push_back({fmt::format("save write of {} bytes against a bare write, sync and rename",
                                     write["bytes"].get<long>()),
                         fmt::format("{:.0f} ms against {:.1f} ms", written, bare), "<= 2 x",
                         written >= 0 && written <= 2 * std::max(bare, 1.0)});
        lines.push_back(
            {"save write, main thread's share", fmt::format("{:.2f} ms", main), "< 1 ms", main < 1});
    }
    int missed = 0;
    for (const auto& line : lines) {
        out << fmt::format("  [{}] {}: {}   budget {}\n", line.met ? "met   " : "MISSED", line.what,
                           line.measured, line.budget);
        missed += line.met ? 0 : 1;
    }
    out << "  not measured here: launch to the first drawn frame against a bare window, peak memory of a\n"
           "  drawn run, and frame cost at row 2,000 against row 50\n";
    return missed;
}

}  // namespace bench
