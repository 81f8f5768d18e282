#pragma once

// The text-command driver that plays the real game on a simulated clock.

#include "engine/host/ComponentReflection.h"
#include "engine/host/Graphics.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application;
class GameObject;
class SimulatedWallClock;

/// The answer to one driver command. `fields` is a JSON object whose members join the answer, so a
/// command of the game can answer with any data without this header knowing about JSON.
struct DriveReply {
    bool ok = true;
    std::string error;
    std::string fields;

    static DriveReply Ok(std::string fieldsJson = {}) { return {true, {}, std::move(fieldsJson)}; }
    static DriveReply Fail(std::string error) { return {false, std::move(error), {}}; }
};

/// Runs the game the way a player or a device could, one text command at a time, on a simulated
/// clock: time passes only inside commands, frames are not drawn, and taps go through the
/// interface's ordinary hit-testing, so a covered, hidden or off-screen control cannot be pressed.
/// Each command gets one JSON answer, `{"ok": true, ...}` or `{"ok": false, "error": "..."}`.
///
/// The command-line driver reads standard input with it; scenario tests call `Execute` directly.
class Driver {
public:
    using Arguments = std::vector<std::string>;
    using Command = std::function<DriveReply(const Arguments& arguments)>;

    /// `reflection` resolves targets by class and member; without one, classes are known by their
    /// C++ names and members cannot be followed.
    Driver(Application& application, SimulatedWallClock& wallClock,
           std::unique_ptr<IComponentReflection> reflection = nullptr);
    ~Driver();

    /// How `shot` gets a graphics device when the application has none: made on the first shot,
    /// so runs that take no picture never open a graphics context.
    void SetGraphicsFactory(std::function<std::unique_ptr<IGraphicsDevice>()> factory) {
        _graphicsFactory = std::move(factory);
    }

    /// Adds a command, or replaces one of the same name. `usage` is shown when it is misused, e.g.
    /// "save". The handler gets the words after the command's name.
    void AddCommand(std::string name, std::string usage, Command command);

    /// Runs one command line and gives its answer as one line of JSON, without the line break.
    std::string Execute(std::string_view line);
    /// Answers every line of `in` on `out`, flushing each answer, until `quit`, the end of input,
    /// or the game quitting by itself; the application is then closed. Returns the exit status.
    int Run(std::istream& in, std::ostream& out);
    /// True after `quit`, or once the game has asked to quit.
    bool Finished() const;

    // For commands added from outside
    Application& App() { return _application; }
    double FrameSeconds() const { return _frameSeconds; }
    /// Runs frames for `seconds` of unscaled time (the last one shortened to fit), at least one.
    void RunFor(double seconds);
    /// Runs one frame.
    void Step();
    /// Runs one frame of `seconds`, however long: the frame of a device that stalled.
    void Frame(double seconds);
    /// The scene objects a target such as `PerkCardView[1]._selectButton` stands for, in hierarchy
    /// order; an error sentence when it is malformed or cannot be followed.
    struct Resolution {
        std::vector<GameObject*> objects;
        std::string error;
    };
    Resolution Resolve(std::string_view target) const;

private:
    struct Entry {
        std::string usage;
        Command run;
        bool wholeText = false;  // takes the rest of the line as one argument, spaces and all
    };

    void MoveWallClock(double seconds);
    void RunFor(double seconds, const std::function<void(double progress)>& beforeFrame);
    void AddBuiltInCommands();
    void AddTimeCommands();   // wait, clock, background, foreground, shot, quit
    void AddQueryCommands();  // state, find, buttons
    void AddInputCommands();  // tap, hold, drag, key, type

    Application& _application;
    SimulatedWallClock& _wallClock;
    std::unique_ptr<IComponentReflection> _reflection;
    std::function<std::unique_ptr<IGraphicsDevice>()> _graphicsFactory;
    std::map<std::string, Entry, std::less<>> _commands;
    double _frameSeconds;
    bool _quit = false;
};

}  // namespace engine
