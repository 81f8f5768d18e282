#include "app/Monkey.h"

#include "app/DrivenGame.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Driver.h"
#include "engine/host/Options.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>

namespace game {
namespace {

using Json = nlohmann::json;

// Game time with nothing to press before the game counts as stuck. A run's train can take a while
// to reach its end with every button hidden, but never this long.
constexpr double StuckSeconds = 90.0;
// How often the save is read back for negative balances.
constexpr int ActionsBetweenBalanceChecks = 25;
// A restart inside the process (a new language, the debug menu's save options) drops the save and
// loads it again over the next frames; the monkey waits this long, in short steps, for it to return.
constexpr double RestartSeconds = 5.0;
constexpr double RestartStepSeconds = 0.1;

struct Rect {
    double x, y, width, height;
};

class Monkey {
public:
    Monkey(const MonkeyPlan& plan, const std::function<void(const std::string&)>& trace)
        : _plan(plan), _trace(trace), _random(plan.seed), _nowUnixMs(plan.epochUnixMs) {}

    MonkeyReport Run() {
        auto previous = engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error && _report.problems.size() < 50 && !_plan.errorsAllowed)
                _report.problems.push_back(fmt::format("error at {:.1f} s: {}", _report.seconds, line));
        });
        const std::size_t errorsBefore = engine::log::ErrorCount();
        Start();
        double nextRestart = NextRestart();
        double idleSince = 0.0;
        int action = 0;
        while (_game && _report.seconds < _plan.seconds) {
            if (_report.seconds >= nextRestart) {
                Restart();
                nextRestart = _report.seconds + NextRestart();
                idleSince = _report.seconds;
                continue;
            }
            auto buttons = Buttons();
            if (!buttons.empty()) {
                idleSince = _report.seconds;
            } else if (_report.seconds - idleSince > StuckSeconds) {
                auto state = Do("state");
                Problem(
                    fmt::format("nothing to press for {:.0f} s in scene {} with popups {} at time scale {}",
                                _report.seconds - idleSince, state["scene"].dump(), state["popups"].dump(),
                                state["timeScale"].dump()));
                idleSince = _report.seconds;
            }
            Act(buttons);
            if (_game->Driver().Finished()) {
                // The game quit by itself (a quit button, a restart into another language): start
                // it again, as a player would.
                Restart();
                nextRestart = _report.seconds + NextRestart();
                continue;
            }
            if (++action % ActionsBetweenBalanceChecks == 0) CheckBalances();
        }
        if (_game) {
            if (!_game->Driver().Finished()) CheckBalances();
            Stop();
        }
        _report.errors = static_cast<long>(engine::log::ErrorCount() - errorsBefore);
        engine::log::SetListener(std::move(previous));
        return std::move(_report);
    }

private:
    void Start() {
        engine::Options options;
        options.dataDir = _plan.dataDir;
        options.assetDirs = _plan.assetDirs;
        if (!options.assetDirs.empty()) options.assetDirs.push_back(engine::BuiltInAssetsDir());
        options.seed = _random();
        _game = std::make_unique<DrivenGame>(std::move(options), _nowUnixMs);
        ++_report.starts;
        Trace(fmt::format("start {}", _report.starts));
        const std::size_t errors = engine::log::ErrorCount();
        Do("wait 1");
        if (engine::log::ErrorCount() != errors) Problem("the game logged an error while starting");
        // A save that did not load is kept aside under a ".bad" name: there must never be one.
        for (const auto& entry : std::filesystem::directory_iterator(_plan.dataDir))
            if (entry.path().filename().string().find(".bad") != std::string::npos && !_badSeen) {
                Problem(
                    fmt::format("the save did not load: {} was set aside", entry.path().filename().string()));
                _badSeen = true;
            }
    }

    void Stop() {
        _nowUnixMs = _game->WallClock().NowUnixMs();
        if (!_game->Driver().Finished()) Do("quit");
        _game.reset();
    }

    void Restart() {
        Stop();
        // Some time passes before the player comes back.
        _nowUnixMs += static_cast<std::int64_t>(Uniform(0.0, 3'600'000.0));
        Start();
    }

    double NextRestart() { return Uniform(0.5, 1.5) * _plan.secondsBetweenRestarts; }

    void Act(const std::vector<Rect>& buttons) {
        const double roll = Uniform(0.0, 1.0);
        const auto& size = _game->Application().Options().size;
        if (roll < 0.55 && !buttons.empty()) {
            const Rect& button = buttons[Index(buttons.size())];
            const double x = button.x + Uniform(0.2, 0.8) * button.width;
            const double y = button.y + Uniform(0.2, 0.8) * button.height;
            Do(fmt::format("tap {:.0f} {:.0f}", x, y));
            ++_report.taps;
        } else if (roll < 0.65) {
            Do(fmt::format("tap {:.0f} {:.0f}", Uniform(0, size.x - 1), Uniform(0, size.y - 1)));
            ++_report.taps;
        } else if (roll < 0.71 && !buttons.empty()) {
            const Rect& button = buttons[Index(buttons.size())];
            // A hold is a press that stays where it landed; the driver aims it by position.
            const double x = button.x + button.width / 2, y = button.y + button.height / 2;
            Do(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f} {:.2f}", x, y, x, y, Uniform(0.3, 2.5)));
            ++_report.holds;
        } else if (roll < 0.77) {
            Do(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f} {:.2f}", Uniform(0, size.x - 1),
                           Uniform(0, size.y - 1), Uniform(0, size.x - 1), Uniform(0, size.y - 1),
                           Uniform(0.05, 1.0)));
            ++_report.drags;
        } else if (roll < 0.80) {
            static constexpr const char* Keys[] = {"Escape", "Return", "F1", "Space", "A"};
            Do(fmt::format("key {}", Keys[Index(std::size(Keys))]));
            ++_report.keys;
        } else if (roll < 0.95) {
            Do(fmt::format("wait {:.2f}", Uniform(0.1, 6.0)));
            ++_report.waits;
        } else if (roll < 0.965) {
            const double seconds = Uniform(0.3, 3.0);
            Trace(fmt::format("frame {:.2f}", seconds));
            _game->Driver().Frame(seconds);
            Advance(seconds);
            ++_report.longFrames;
        } else if (roll < 0.985) {
            Do("background");
            Do(fmt::format("wait {:.0f}", Uniform(1.0, 7'200.0)));
            Do("foreground");
            ++_report.backgrounds;
        } else {
            // Both ways: a phone whose clock is set back, and one left for days.
            const double jump =
                Uniform(0.0, 1.0) < 0.5 ? -Uniform(60.0, 172'800.0) : Uniform(60.0, 259'200.0);
            Do(fmt::format("clock {:.0f}", jump));
            ++_report.clockJumps;
        }
    }

    std::vector<Rect> Buttons() {
        std::vector<Rect> buttons;
        auto answer = Do("buttons");
        if (!answer.value("ok", false)) return buttons;
        std::string names;
        for (const auto& button : answer["buttons"]) {
            if (_trace) names += " " + button.value("name", "");
            const auto& rect = button["rect"];
            buttons.push_back(
                {rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()});
        }
        // Which buttons there were explains a trace's taps.
        if (_trace) Trace("  ->" + names);
        return buttons;
    }

    void CheckBalances() {
        auto answer = Ask("save");
        // Between a restart's request and the new entry scene's start there is no live save: that
        // is the game reloading, not a fault, as long as the save comes back.
        for (double waited = 0.0;
             !answer.value("ok", false) && waited < RestartSeconds && !_game->Driver().Finished();
             waited += RestartStepSeconds) {
            Do(fmt::format("wait {}", RestartStepSeconds));
            answer = Ask("save");
        }
        if (_game->Driver().Finished()) return;
        if (!answer.value("ok", false)) {
            Problem(fmt::format("the live save could not be read: {}", answer.value("error", "")));
            return;
        }
        const auto& pairs = answer["save"]["PlayerWallet"]["CurrencyAmounts"]["pairs"];
        for (const auto& pair : pairs)
            if (pair["value"].get<double>() < 0.0)
                Problem(fmt::format("{} stands at {}", pair["key"].dump(), pair["value"].dump()));
    }

    // Runs one driver command, counts the game time it took and reports a refusal that should not
    // happen: the monkey only asks for what a player can do.
    Json Do(const std::string& command) {
        auto answer = Ask(command);
        if (!answer.value("ok", false))
            Problem(fmt::format("\"{}\" was refused: {}", command, answer.value("error", "")));
        return answer;
    }

    // The same for a command whose refusal the caller judges itself.
    Json Ask(const std::string& command) {
        Trace(command);
        const double before = _game->Application().World().Clock().UnscaledTime();
        auto answer = Json::parse(_game->Driver().Execute(command));
        Advance(_game->Application().World().Clock().UnscaledTime() - before);
        return answer;
    }

    void Advance(double seconds) {
        if (seconds > 0.0) _report.seconds += seconds;
    }

    void Problem(std::string text) {
        Trace("problem: " + text);
        if (_report.problems.size() < 50) _report.problems.push_back(std::move(text));
    }

    void Trace(const std::string& text) {
        if (_trace) _trace(text);
    }

    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(_random);
    }
    std::size_t Index(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random);
    }

    const MonkeyPlan& _plan;
    const std::function<void(const std::string&)>& _trace;
    std::mt19937_64 _random;
    std::int64_t _nowUnixMs;
    std::unique_ptr<DrivenGame> _game;
    MonkeyReport _report;
    bool _badSeen = false;
};

}  // namespace

std::string MonkeyReport::Summary() const {
    return fmt::format(
        "{:.0f} s of play over {} starts: {} taps, {} holds, {} drags, {} keys, {} waits, {} long frames, "
        "{} trips to the background, {} clock jumps; {} error lines, {} problems",
        seconds, starts, taps, holds, drags, keys, waits, longFrames, backgrounds, clockJumps, errors,
        problems.size());
}

MonkeyReport RunMonkey(const MonkeyPlan& plan, const std::function<void(const std::string&)>& trace) {
    return Monkey(plan, trace).Run();
}

}  // namespace game
