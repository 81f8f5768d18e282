/*
 * Turns lines of text into actions on the running game and answers each with one line of JSON.
 * Execute splits the line, finds the command in a table that the constructor fills, runs its
 * handler and wraps the reply, so bad input and standard exceptions become failed answers.
 * Handlers that name something in the game go through Resolve, and those that tap it also through
 * Aim, which checks that the tap would land. Input is set first and frames are run afterwards,
 * because the game reacts only when a frame runs. Every frame moves the simulated wall clock and
 * the application by the same amount.
 */
#include "engine/host/Driver.h"

#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

namespace engine {
namespace {

// Ordered, so every answer starts with "ok".
using Json = nlohmann::ordered_json;

/// Splits a command line into words; double quotes keep spaces inside one word.
std::optional<std::vector<std::string>> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
        if (at == line.size()) break;
        std::string word;
        // A quote is special only at the start of a word, so ab"c stays one word as typed. The
        // closing quote ends the word at once: "a b"c gives the words a b and c, and "" gives an
        // empty word.
        if (line[at] == '"') {
            ++at;
            bool closed = false;
            while (at < line.size()) {
                char c = line[at++];
                if (c == '\\' && at < line.size()) {
                    word += line[at++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
                word += line[at++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number, so 1.5s is refused; from_chars also accepts inf and nan,
    // which the finite check turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A parsed target. Without an index it stands for all live instances of the class; with an empty
// field it means the object that owns the component.
struct Target {
    std::string className;
    std::optional<std::size_t> index;
    std::string field;
};

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// `Class`, `Class[2]`, `Class._field`, `Class[2]._field`.
std::optional<Target> ParseTarget(std::string_view text) {
    Target target;
    std::size_t at = 0;
    while (at < text.size() && IsNameCharacter(text[at])) ++at;
    // A leading digit is refused, so a plain number is never taken for a class name.
    if (at == 0 || std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    target.className = std::string(text.substr(0, at));
    if (at < text.size() && text[at] == '[') {
        const auto close = text.find(']', at);
        if (close == std::string_view::npos) return std::nullopt;
        std::size_t index = 0;
        const auto digits = text.substr(at + 1, close - at - 1);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The digits must fill the brackets: Card[], Card[-1], Card[1x] and an index too large for
        // size_t are all refused.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        target.index = index;
        at = close + 1;
    }
    if (at < text.size() && text[at] == '.') {
        const auto field = text.substr(at + 1);
        // A dot is not a name character, so only one step can be followed: Card._a._b is refused.
        if (field.empty() || !std::all_of(field.begin(), field.end(), IsNameCharacter)) return std::nullopt;
        target.field = std::string(field);
        at = text.size();
    }
    // Anything left over makes the text malformed, such as the x in Card[1]x. Card[1]._button ends
    // here with class Card, index 1 and field _button.
    if (at != text.size()) return std::nullopt;
    return target;
}

Json RectJson(const ScreenRect& rect) { return Json::array({rect.x, rect.y, rect.width, rect.height}); }

Json ValueJson(const ControlValue& value) {
    return std::visit([](const auto& held) { return Json(held); }, value);
}

// An object counts as within itself, and a null object is within nothing; Aim relies on both when
// it judges a hit.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

std::string Usage(std::string_view usage) { return fmt::format("usage: {}", usage); }

}  // namespace

// The frame length is copied from the options once, so later changes to them do not reach this
// driver.
Driver::Driver(Application& application, SimulatedWallClock& wallClock,
               std::unique_ptr<IComponentReflection> reflection)
    : _application(application),
      _wallClock(wallClock),
      _reflection(reflection ? std::move(reflection) : std::make_unique<RegistryReflection>()),
      _frameSeconds(application.Options().frameSeconds) {
    AddBuiltInCommands();
}

Driver::~Driver() = default;

void Driver::AddCommand(std::string name, std::string usage, Command command) {
    // Replaces the whole entry, so wholeText falls back to false and must be set after the command
    // is added. Since the built-in commands are added in the constructor, a later command of the
    // same name wins over them.
    _commands.insert_or_assign(std::move(name), Entry{std::move(usage), std::move(command)});
}

bool Driver::Finished() const { return _quit || _application.Finished(); }

void Driver::MoveWallClock(double seconds) { _wallClock.Advance(seconds); }

void Driver::Frame(double seconds) {
    // The wall clock moves first, so code running in the frame already reads the new time.
    MoveWallClock(seconds);
    _application.Frame(seconds, /*draw=*/false);
}

void Driver::Step() { Frame(_frameSeconds); }

void Driver::RunFor(double seconds) {
    RunFor(seconds, [](double) {});
}

void Driver::RunFor(double seconds, const std::function<void(double progress)>& beforeFrame) {
    // Below this a leftover is rounding, not time.
    constexpr double Epsilon = 1e-9;
    double elapsed = 0.0;
    do {
        const double step = std::min(_frameSeconds, seconds - elapsed);
        // Only the first pass can see a step this small, because the loop condition stops later
        // ones; a request for 0 seconds therefore runs one full frame.
        const double length = step > Epsilon ? step : _frameSeconds;
        elapsed += length;
        // Called before each frame with the share of time reached at that frame's end. With frames
        // of 0.1 and 0.25 seconds asked for, the lengths are 0.1, 0.1 and 0.05 and the progress
        // 0.4, 0.8 and 1. The last value is capped at 1 because a full frame can be longer than
        // the request.
        beforeFrame(seconds > 0.0 ? std::min(1.0, elapsed / seconds) : 1.0);
        Frame(length);
    } while (elapsed + Epsilon < seconds && !Finished());
}

Driver::Resolution Driver::Resolve(std::string_view text) const {
    Resolution resolution;
    const auto target = ParseTarget(text);
    if (!target) {
        resolution.error =
            fmt::format("\"{}\" is not a target; write Class, Class[index] or Class[index]._field", text);
        return resolution;
    }
    // Checked before the search, so an unknown class is an error while a known class with no live
    // instance gives an empty list and no error.
    if (!_reflection->KnowsClass(target->className)) {
        resolution.error = fmt::format("no component class is named {}", target->className);
        return resolution;
    }
    std::vector<Component*> matches;
    // Covers the roots of all the world's scenes, inactive objects included. The order of this
    // walk is what an index counts, so changing it changes which object Card[1] means.
    for (Scene* scene : _application.World().Scenes())
        for (GameObject* root : scene->Roots())
            root->VisitDepthFirst(/*includeInactive=*/true, [&](const GameObject& object) {
                for (Component* component : object.Components())
                    if (_reflection->ClassName(*component) == target->className) matches.push_back(component);
            });
    if (target->index) {
        // Indexes start at 0: with one live Card, Card[1] fails with "Card[1] is out of range: 1
        // instance is live".
        if (*target->index >= matches.size()) {
            resolution.error = fmt::format("{} is out of range: {} {} live", text, matches.size(),
                                           matches.size() == 1 ? "instance is" : "instances are");
            return resolution;
        }
        matches = {matches[*target->index]};
    }
    for (Component* component : matches) {
        if (target->field.empty()) {
            resolution.objects.push_back(&component->Owner());
            continue;
        }
        auto reference = _reflection->Field(*component, target->field);
        // One field that cannot be followed fails the whole target, and the objects found so far
        // are dropped, so callers never get a partial list along with an error.
        if (!reference.object) {
            resolution.error =
                fmt::format("{}: {}", text, reference.error.empty() ? "refers to nothing" : reference.error);
            resolution.objects.clear();
            return resolution;
        }
        resolution.objects.push_back(reference.object);
    }
    return resolution;
}

std::string Driver::Execute(std::string_view line) {
    Json answer;
    DriveReply reply;
    try {
        const auto words = Words(line);
        if (!words) {
            reply = DriveReply::Fail("a quotation mark is not closed");
        } else if (words->empty()) {
            reply = DriveReply::Fail("the line holds no command");
        } else if (auto found = _commands.find((*words)[0]); found == _commands.end()) {
            std::string known;
            // The map is sorted by name, so the list comes out in alphabetical order.
            for (const auto& [name, entry] : _commands) known += (known.empty() ? "" : ", ") + name;
            reply = DriveReply::Fail(
                fmt::format("unknown command \"{}\"; the commands are {}", (*words)[0], known));
        } else if (_application.Finished()) {
            reply = DriveReply::Fail("the game has quit");
        } else {
            Arguments arguments(words->begin() + 1, words->end());
            if (found->second.wholeText) {
                // Everything after the command's name and one space, kept as typed.
                auto start = line.find_first_not_of(" \t");
                auto afterName = start + found->first.size();
                // Skips exactly one character after the name and keeps the rest, quotes and
                // repeated spaces included: type followed by two spaces and hi passes on one space
                // and hi. A line that ends with the name gives an empty rest.
                auto rest = afterName < line.size() ? line.substr(afterName + 1) : std::string_view{};
                while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
                // An empty rest becomes no argument at all, so the handler's count check answers
                // with the usage.
                arguments = rest.empty() ? Arguments{} : Arguments{std::string(rest)};
            }
            reply = found->second.run(arguments);
        }
    } catch (const std::exception& error) {
        reply = DriveReply::Fail(error.what());
    }
    if (!reply.ok) {
        answer = {{"ok", false}, {"error", reply.error}};
    } else {
        answer = {{"ok", true}};
        if (!reply.fields.empty()) {
            // With exceptions off, bad JSON gives a discarded value, which is not an object and so
            // takes the error branch below.
            Json fields = Json::parse(reply.fields, nullptr, /*allow_exceptions=*/false);
            if (!fields.is_object()) {
                log::Error("[Driver] a command answered with fields that are not a JSON object: {}",
                           reply.fields);
                answer = {{"ok", false}, {"error", "the command's answer is not a JSON object"}};
            } else {
                for (auto& [key, value] : fields.items()) answer[key] = value;
            }
        }
    }
    // The indent of -1 keeps the answer on one line, which Run needs to send one line per answer.
    // Invalid UTF-8, perhaps from an object's name, is replaced instead of throwing, as this call
    // is outside the try block.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!Finished() && std::getline(in, line)) {
        // Blank lines get no answer, so a caller matching answers to lines must not count them.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed each time because a program on the other end of a pipe may wait for this answer
        // before sending its next line.
        out << Execute(line) << '\n' << std::flush;
    }
    // Also reached when the input ends without quit. The status is 0 even if commands failed;
    // failures show only in the answers.
    _application.Close();
    return 0;
}

namespace {

// For misuse of a command: Fail("quit") answers "usage: quit". Failures while carrying out a
// command use DriveReply::Fail with their own sentence.
DriveReply Fail(std::string_view usage) { return DriveReply::Fail(Usage(usage)); }

/// A length of time as a command gives it: a finite number, not below zero.
std::optional<double> Seconds(const std::string& text) {
    auto value = Number(text);
    if (!value || *value < 0.0) return std::nullopt;
    return value;
}

/// A suspended game takes no input, as on a phone.
std::optional<DriveReply> RefusedInBackground(Application& application) {
    if (application.InBackground())
        return DriveReply::Fail("the game is in the background; send foreground first");
    return std::nullopt;
}

/// Moves the pointer without a stroke, as a finger lands: no drag movement on the press.
void PlacePointer(Application& application, glm::vec2 point) {
    application.Input().MovePointer(point);
    application.Input().EndFrame();
}

/// The centre of a target, once it is sure that a tap there reaches it; otherwise why not.
std::pair<std::optional<glm::vec2>, std::string> Aim(const Driver& driver, Application& application,
                                                     const std::string& text) {
    auto resolution = driver.Resolve(text);
    // The checks run from the target's text towards the screen, so the answer names the first
    // thing that stands in the way.
    if (!resolution.error.empty()) return {std::nullopt, resolution.error};
    IInterfaceProbe* probe = application.Probe();
    if (!probe) return {std::nullopt, "the interface is not running, so nothing can be tapped"};
    if (resolution.objects.empty()) return {std::nullopt, fmt::format("{} has no live instance", text)};
    GameObject* object = nullptr;
    // The first active match is the one aimed at; if it turns out covered or off the screen, later
    // matches are not tried.
    for (GameObject* candidate : resolution.objects)
        if (candidate->ActiveInHierarchy()) {
            object = candidate;
            break;
        }
    if (!object) return {std::nullopt, fmt::format("{} is not active", text)};
    auto rect = probe->RectOf(*object);
    if (!rect) {
        // An object that is not itself on the interface (an arrow in the world) is tapped through
        // the control it carries: the first reachable one inside it.
        for (const auto& control : probe->ReachableControls())
            if (IsWithin(control.object, *object)) {
                rect = control.rect;
                break;
            }
    }
    if (!rect) return {std::nullopt, fmt::format("{} ({}) is not on the interface", text, object->Name())};
    const glm::vec2 centre = rect->Centre();
    const auto screen = application.Input().ScreenSize();
    // The far edges are outside: on a screen 100 wide, x may be 0 but not 100.
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y)
        return {std::nullopt,
                fmt::format("{} is off the screen at ({:.0f}, {:.0f})", text, centre.x, centre.y)};
    GameObject* hit = probe->HitTest(centre);
    // Hitting a child, such as a label inside a button, counts as reaching the target; hitting its
    // parent or a control lying over it does not.
    if (!IsWithin(hit, *object))
        return {std::nullopt, hit ? fmt::format("a tap on {} at ({:.0f}, {:.0f}) would reach {} instead",
                                                text, centre.x, centre.y, hit->Name())
                                  : fmt::format("a tap on {} at ({:.0f}, {:.0f}) would reach nothing", text,
                                                centre.x, centre.y)};
    return {centre, {}};
}

/// Presses at `point` for `heldSeconds` (one frame at least), releases, and runs one more frame.
void Press(Driver& driver, Application& application, glm::vec2 point, double heldSeconds) {
    PlacePointer(application, point);
    application.Input().PressPointer(point);
    if (heldSeconds > 0.0)
        driver.RunFor(heldSeconds);
    else
        driver.Step();
    // The frames above ran with the pointer down, so the game sees the press before the release;
    // the last Step lets it see the release as well.
    application.Input().ReleasePointer(point);
    driver.Step();
}

}  // namespace

void Driver::AddBuiltInCommands() {
    AddTimeCommands();
    AddQueryCommands();
    AddInputCommands();
}

void Driver::AddTimeCommands() {
    AddCommand("wait", "wait SECONDS", [this](const Arguments& arguments) {
        // Waiting 0 seconds succeeds without a frame. The test for more than zero below is what
        // ensures this, since RunFor runs at least one.
        auto length = arguments.size() == 1 ? Seconds(arguments[0]) : std::nullopt;
        if (!length) return Fail("wait SECONDS");
        // A game in the background is suspended: only the wall clock goes on.
        if (_application.InBackground())
            MoveWallClock(*length);
        else if (*length > 0.0)
            RunFor(*length);
        return DriveReply::Ok();
    });

    AddCommand("clock", "clock SECONDS", [this](const Arguments& arguments) {
        // Takes Number and not Seconds, so a negative amount is accepted. Only the wall clock is
        // moved and no frame runs.
        auto length = arguments.size() == 1 ? Number(arguments[0]) : std::nullopt;
        if (!length) return Fail("clock SECONDS");
        MoveWallClock(*length);
        return DriveReply::Ok();
    });

    AddCommand("background", "background", [this](const Arguments& arguments) {
        if (!arguments.empty()) return Fail("background");
        _application.GoToBackground();
        return DriveReply::Ok();
    });

    AddCommand("foreground", "foreground", [this](const Arguments& arguments) {
        if (!arguments.empty()) return Fail("foreground");
        _application.ComeToForeground();
        return DriveReply::Ok();
    });

    AddCommand("shot", "shot FILE [outlines]", [this](const Arguments& arguments) {
        if (arguments.empty() || arguments.size() > 2 ||
            (arguments.size() == 2 && arguments[1] != "outlines"))
            return Fail("shot FILE [outlines]");
        // The device is handed to the application, so later shots find it there and the factory is
        // not called again.
        if (!_application.Graphics() && _graphicsFactory) _application.SetGraphics(_graphicsFactory());
        IGraphicsDevice* graphics = _application.Graphics();
        if (!graphics) return DriveReply::Fail("nothing can be drawn: this run has no graphics device");
        // SaveShot returns a message only on failure. A second word can only be "outlines" at this
        // point, so the count alone tells whether they are wanted.
        if (auto error = graphics->SaveShot(arguments[0], arguments.size() == 2))
            return DriveReply::Fail(*error);
        return DriveReply::Ok();
    });

    AddCommand("quit", "quit", [this](const Arguments& arguments) {
        if (!arguments.empty()) return Fail("quit");
        // The driver's own flag makes Finished true whatever state Close leaves the application
        // in.
        _quit = true;
        _application.Close();
        return DriveReply::Ok();
    });
}

void Driver::AddQueryCommands() {
    AddCommand("state", "state", [this](const Arguments& arguments) {
        if (!arguments.empty()) return Fail("state");
        Scene* scene = _application.World().ActiveScene();
        // Without an active scene the name is null, so the member is present in every answer.
        Json state = {{"scene", scene ? Json(scene->Name()) : Json(nullptr)},
                      {"popups", _application.OpenPopups()},
                      {"timeScale", _application.World().Clock().TimeScale()},
                      {"seconds", _application.World().Clock().UnscaledTime()},
                      {"errors", log::ErrorCount()}};
        return DriveReply::Ok(state.dump());
    });

    AddCommand("find", "find TARGET", [this](const Arguments& arguments) {
        if (arguments.size() != 1) return Fail("find TARGET");
        auto resolution = Resolve(arguments[0]);
        // A known class with no live instance is no failure here: the answer holds an empty list,
        // which lets a caller check that something is absent. Aim treats the same case as an
        // error.
        if (!resolution.error.empty()) return DriveReply::Fail(resolution.error);
        IInterfaceProbe* probe = _application.Probe();
        Json matches = Json::array();
        for (GameObject* object : resolution.objects) {
            const glm::vec3 position = object->Transform().Position();
            Json match = {{"name", object->Name()},
                          {"active", object->ActiveInHierarchy()},
                          {"position", {position.x, position.y, position.z}}};
            // Text, value and rect are left out when the interface has none for the object, or
            // when there is no interface at all.
            if (probe) {
                if (auto text = probe->TextOf(*object)) match["text"] = *text;
                if (auto value = probe->ValueOf(*object)) match["value"] = ValueJson(*value);
                if (auto rect = probe->RectOf(*object)) match["rect"] = RectJson(*rect);
            }
            matches.push_back(std::move(match));
        }
        // The double braces build an object with one member; single braces would build an array of
        // two values.
        return DriveReply::Ok(Json{{"matches", matches}}.dump());
    });

    AddCommand("buttons", "buttons", [this](const Arguments& arguments) {
        if (!arguments.empty()) return Fail("buttons");
        Json buttons = Json::array();
        // Without an interface the list is empty and the command still succeeds.
        if (IInterfaceProbe* probe = _application.Probe())
            for (const auto& control : probe->ReachableControls())
                buttons.push_back({{"name", control.object->Name()}, {"rect", RectJson(control.rect)}});
        return DriveReply::Ok(Json{{"buttons", buttons}}.dump());
    });
}

void Driver::AddInputCommands() {
    AddCommand("tap", "tap TARGET | tap X Y", [this](const Arguments& arguments) {
        if (auto refusal = RefusedInBackground(_application)) return *refusal;
        glm::vec2 point;
        if (arguments.size() == 2) {
            // Coordinates are pressed as given, without Aim's checks, so such a tap may hit
            // nothing and still answer ok.
            auto x = Number(arguments[0]), y = Number(arguments[1]);
            if (!x || !y) return Fail("tap TARGET | tap X Y");
            point = {static_cast<float>(*x), static_cast<float>(*y)};
        } else if (arguments.size() == 1 && !Number(arguments[0])) {
            auto [centre, error] = Aim(*this, _application, arguments[0]);
            if (!centre) return DriveReply::Fail(error);
            point = *centre;
        } else {
            return Fail("tap TARGET | tap X Y");
        }
        Press(*this, _application, point, 0.0);
        return DriveReply::Ok();
    });

    AddCommand("hold", "hold TARGET SECONDS", [this](const Arguments& arguments) {
        if (auto refusal = RefusedInBackground(_application)) return *refusal;
        auto length = arguments.size() == 2 ? Seconds(arguments[1]) : std::nullopt;
        if (!length) return Fail("hold TARGET SECONDS");
        // Aim comes before any input is sent, so a refused hold leaves the pointer untouched and
        // runs no frame.
        auto [centre, error] = Aim(*this, _application, arguments[0]);
        if (!centre) return DriveReply::Fail(error);
        Press(*this, _application, *centre, *length);
        return DriveReply::Ok();
    });

    AddCommand("drag", "drag X Y X Y SECONDS", [this](const Arguments& arguments) {
        if (auto refusal = RefusedInBackground(_application)) return *refusal;
        if (arguments.size() != 5) return Fail("drag X Y X Y SECONDS");
        std::array<double, 4> at{};
        // All five arguments are read before the pointer goes down, so a malformed drag cannot
        // leave it pressed.
        for (std::size_t i = 0; i < 4; ++i) {
            auto value = Number(arguments[i]);
            if (!value) return Fail("drag X Y X Y SECONDS");
            at[i] = *value;
        }
        auto length = Seconds(arguments[4]);
        if (!length) return Fail("drag X Y X Y SECONDS");
        const glm::vec2 from(at[0], at[1]), to(at[2], at[3]);
        auto& input = _application.Input();
        PlacePointer(_application, from);
        input.PressPointer(from);
        // One frame with the pointer still at the start lets the press register before the
        // movement begins.
        Step();
        // The pointer moves once before each frame. From x 0 to 100 in 0.25 seconds with frames of
        // 0.1, it stands at 40, 80 and 100, making five frames with the ones for press and
        // release. With 0 seconds it jumps to the end in one frame.
        RunFor(*length, [&](double progress) {
            input.MovePointer(from + (to - from) * static_cast<float>(progress));
        });
        input.ReleasePointer(to);
        Step();
        return DriveReply::Ok();
    });

    AddCommand("key", "key NAME", [this](const Arguments& arguments) {
        if (auto refusal = RefusedInBackground(_application)) return *refusal;
        if (arguments.size() != 1) return Fail("key NAME");
        // The name goes through as written, in the form SDL_GetKeyName gives in the desktop
        // window; a name with a space needs quotes, as in key "Left Shift".
        _application.Input().PressKey(arguments[0]);
        Step();
        return DriveReply::Ok();
    });

    AddCommand("type", "type TEXT", [this](const Arguments& arguments) {
        if (auto refusal = RefusedInBackground(_application)) return *refusal;
        // As the rest of the line arrives as one argument, this fails only when no text was given.
        if (arguments.size() != 1) return Fail("type TEXT");
        _application.Input().Type(arguments[0]);
        Step();
        return DriveReply::Ok();
    });
    // Has to follow AddCommand, which stores a fresh entry with the flag off.
    _commands["type"].wholeText = true;
}

}  // namespace engine
