/*
 * Runs the desktop host on three SDL video drivers: one that does not exist, the offscreen one,
 * and X11 on a virtual server. They show in turn the message of a failed start, the frame rate
 * with an orderly close on a signal, and a mouse click travelling from another process to a
 * button. SDL reads its driver from the environment when video starts, so each test sets the
 * variables before it makes the host. Helper objects restore the environment and end the started
 * processes when a test leaves early, as a failed ASSERT does.
 */
#include "engine/host/Application.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// POSIX provides this variable but leaves its declaration to the program. Handing it to a spawned
// process passes on changes made with setenv, which is how xdotool learns the DISPLAY.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Only the name's pointer is kept, so the name must outlive this object; the callers pass
    // string literals.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, which is different from leaving it
        // set but empty.
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

/// A program started by the test and ended by it, by its id, whatever happens.
class Child {
public:
    // The words are taken by value because argv needs writable characters that last until the
    // spawn returns. The list has to end with a null pointer.
    explicit Child(std::vector<std::string> words) {
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        // The call returns an error number, and the id is unspecified after a failure, so it is
        // set back to -1 for Started() and the destructor.
        if (::posix_spawnp(&_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) _pid = -1;
    }
    ~Child() {
        // Exited() also collects a process that has ended. Its id may then be reused by the
        // system, so it must not be signalled any more. One still running is asked to stop and
        // waited for, which leaves no zombie behind.
        if (_pid <= 0 || Exited()) return;
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
    bool Started() const { return _pid > 0; }
    bool Exited() {
        if (_exited) return true;
        int status = 0;
        // With WNOHANG the result is 0 while the process runs. An ended process can be collected
        // only once, so the answer is remembered for later calls.
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            _exited = true;
            _status = status;
        }
        return _exited;
    }
    int Status() const { return _status; }

private:
    pid_t _pid = -1;
    bool _exited = false;
    int _status = 0;
};

bool OnPath(const std::string& program) {
    // The shell's own lookup exits with 0 when it finds the program; its output is thrown away.
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

engine::Options WindowOptions(const TempFolder& folder) {
    engine::Options options;
    options.dataDir = folder.Path();
    options.assetDirs = {engine::BuiltInAssetsDir()};
    options.seed = 1;
    options.size = {300, 400};
    options.sizeGiven = true;
    return options;
}

TEST(DesktopHost, WithoutADisplayTheStartFailsWithASentence) {
    TempFolder folder;
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-window-system");
    engine::Application application(WindowOptions(folder), std::make_shared<engine::SystemWallClock>());
    try {
        engine::DesktopHost host(application);
        ADD_FAILURE() << "a window opened";
    } catch (const engine::StartupError& error) {
        const std::string message = error.what();
        // A search backwards from position 0 can match only at the start, so this means "begins
        // with".
        EXPECT_EQ(message.rfind("No display", 0), 0u) << message;
        EXPECT_NE(message.find("railhead-drive"), std::string::npos) << message;
        EXPECT_EQ(message.back(), '.');
    }
}

TEST(DesktopHost, RunsAtSixtyFramesASecondAndASignalClosesTheGameAsAPhoneWould) {
    TempFolder folder;
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    engine::Application application(WindowOptions(folder), std::make_shared<engine::SystemWallClock>());
    engine::DesktopHost host(application);
    std::vector<std::string> events;
    auto listening =
        application.World().OnAppEvents({[&](bool focus) { events.push_back(focus ? "focus" : "blur"); },
                                         [&](bool paused) { events.push_back(paused ? "pause" : "resume"); },
                                         [&] { events.push_back("quit"); }});
    EXPECT_EQ(application.Input().ScreenSize(), glm::ivec2(300, 400));
    const auto start = Clock::now();
    // Each call must report that the game goes on, and the frame count below shows that it ran
    // exactly one frame.
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(host.RunOnce());
    const std::chrono::duration<double> spent = Clock::now() - start;
    // The bound is below the nominal 30 / 60 = 0.5 seconds to leave some slack. There is no upper
    // bound, so a slow machine does not fail the test.
    EXPECT_GE(spent.count(), 0.4);  // 30 frames at 60 a second take half a second
    EXPECT_EQ(application.World().Clock().FrameCount(), 30u);

    // The host must exist by now, since SIGTERM would end the test process by default. The signal
    // is handled before raise returns, so Run() finds the request waiting and closes without
    // another frame: the count stays at 30.
    std::raise(SIGTERM);
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_EQ(application.World().Clock().FrameCount(), 30u);
}

/// A real X server, a real window and a real mouse click, as a player would make one.
TEST(DesktopHost, ARealClickInARealWindowReachesTheGameAsTheFinger) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed for the real-window test; install the xvfb and xdotool "
                        "packages to run it";
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Xvfb picks a free display and writes its number to the inherited write end of the pipe. Our
    // copy of that end is closed straight afterwards, so that reading reports the end of the data
    // if the server dies. The server is declared before the host and is therefore destroyed after
    // it, while the window's connection has already gone.
    Child server(
        {"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "800x1000x24", "-nolisten", "tcp"});
    ::close(pipe[1]);
    ASSERT_TRUE(server.Started());
    // The server writes its display number once it accepts clients.
    std::string display;
    pollfd ready{pipe[0], POLLIN, 0};
    const auto serverDeadline = Clock::now() + std::chrono::seconds(15);
    while (display.find('\n') == std::string::npos && Clock::now() < serverDeadline) {
        // Waiting in slices of 200 milliseconds lets the loop look at its deadline even when the
        // server writes nothing.
        if (::poll(&ready, 1, 200) <= 0) continue;
        char buffer[32];
        const auto got = ::read(pipe[0], buffer, sizeof buffer);
        if (got <= 0) break;
        // The number may arrive in pieces, so the text is gathered until its newline shows that it
        // is complete.
        display.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    ASSERT_NE(display.find('\n'), std::string::npos) << "Xvfb did not start";
    // A server that wrote "99" and a newline gives ":99", the form DISPLAY expects.
    display = ":" + display.substr(0, display.find('\n'));

    ScopedEnv displayEnv("DISPLAY", display.c_str());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    TempFolder folder;
    engine::Application application(WindowOptions(folder), std::make_shared<engine::SystemWallClock>());
    engine::DesktopHost host(application);

    // A button over the whole window, so the click goes through the interface's hit-testing too.
    int clicks = 0;
    auto& canvas = application.World().CreateScene("Window").CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& button = engine::ui::CreateElement(canvas, "Everywhere");
    button.Stretch();
    button.Owner().AddComponent<engine::ui::Image>();
    button.Owner().AddComponent<engine::ui::Button>().OnClick().AddListener([&] { ++clicks; });

    struct Seen {
        std::string what;
        glm::vec2 at;
    };
    std::vector<Seen> seen;
    // The subscription is held in a variable so that it lasts through the loop below. It notes the
    // pointer as the game sees it during Update, apart from what the button counts.
    auto hook = application.World().On(engine::Phase::Update, 0, [&] {
        const auto& pointer = application.Input().Pointer();
        if (pointer.pressed) seen.push_back({"press", pointer.position});
        if (pointer.released) seen.push_back({"release", pointer.position});
    });

    // The click is sent again if it went out before the window could take it; only a click that
    // arrives counts, and the whole wait is bounded.
    const std::vector<std::string> click{
        "xdotool",  "search", "--sync", "--onlyvisible", "--name", "^Railhead$", "mousemove",
        "--window", "%1",     "120",    "200",           "click",  "1"};
    // xdotool runs beside the loop instead of being waited for, because the window can take the
    // click only while RunOnce() keeps handling its events.
    auto mouse = std::make_unique<Child>(click);
    ASSERT_TRUE(mouse->Started());
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    auto lastClick = Clock::now();
    while (seen.size() < 2 && Clock::now() < deadline) {
        ASSERT_TRUE(host.RunOnce());
        // A new click goes out only when nothing at all has been seen, the last xdotool has
        // finished and two seconds have passed. Once a press has arrived, another click would
        // spoil the exact counts checked below.
        if (seen.empty() && mouse->Exited() && Clock::now() - lastClick > std::chrono::seconds(2)) {
            // The old process has already been collected by Exited(), so replacing its object
            // sends no signal.
            mouse = std::make_unique<Child>(click);
            lastClick = Clock::now();
        }
    }
    ASSERT_EQ(seen.size(), 2u) << "the click did not arrive";
    EXPECT_EQ(seen[0].what, "press");
    // The position sent relative to the window must arrive unchanged, neither scaled nor flipped.
    EXPECT_EQ(seen[0].at, glm::vec2(120, 200));
    EXPECT_EQ(seen[1].what, "release");
    EXPECT_EQ(seen[1].at, glm::vec2(120, 200));
    // The button has to count one click for the one press and release, which shows that the
    // interface received it as well as the raw input.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
