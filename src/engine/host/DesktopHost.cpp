/*
 * Runs the application in an SDL window, translating SDL's events into the application's input and
 * lifecycle calls. The constructor brings SDL up, hands the application its graphics device and
 * audio, and starts catching the two close signals; the destructor undoes this in the order the
 * pieces depend on each other. In between, each pass of the loop looks at the signal flag, drains
 * the event queue, then either idles in the background or runs one timed frame. Closing goes
 * through the application's own finished state, which the loop checks after each step that can
 * change it.
 */
#include "engine/host/DesktopHost.h"

#include "engine/base/EngineSettings.h"

#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/LeakCheck.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Written by the signal handler and read by RunOnce; volatile sig_atomic_t is the type the
// standard lets a handler store to.
volatile std::sig_atomic_t closeSignal = 0;

// Only raises the flag, because logging and closing the game are not allowed inside a signal
// handler; RunOnce does both on its next pass.
void OnCloseSignal(int) { closeSignal = 1; }

void InstallCloseSignals() {
    struct sigaction action;
    // Zeroing leaves sa_flags at 0, so no optional behaviour is switched on.
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void RestoreCloseSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

/// The default portrait size, shrunk by whole steps of its aspect to fit the usable display.
glm::ivec2 FitToDisplay(glm::ivec2 wanted) {
    SDL_Rect usable;
    // Without a usable display area the wanted size is kept, which also keeps zero sizes out of
    // the scale.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return wanted;
    // Room for the window's frame and title bar, which the usable bounds do not subtract.
    constexpr int Decorations = 48;
    // The tighter side decides, and 1.0 in the list prevents enlarging. For a wanted 1000x2000 on
    // a usable 1920x1048, the ratios are 1.92 and (1048 - 48) / 2000 = 0.5, giving 500x1000.
    const double scale = std::min({1.0, static_cast<double>(usable.w) / wanted.x,
                                   static_cast<double>(usable.h - Decorations) / wanted.y});
    if (scale >= 1.0) return wanted;
    return {std::max(1, static_cast<int>(wanted.x * scale)), std::max(1, static_cast<int>(wanted.y * scale))};
}

}  // namespace

DesktopHost::DesktopHost(Application& application, GraphicsFactory graphics) : _application(application) {
    // The host turns SIGINT and SIGTERM into closing the window itself, after the game is told.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Minimising means going to the background here, so losing focus must not minimise a
    // fullscreen window as a side effect.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const auto noDisplay = [](std::string_view reason) {
        return StartupError(
            fmt::format("No display could be opened ({}); start Railhead from a desktop session "
                        "(with DISPLAY or WAYLAND_DISPLAY set), or use railhead-drive to run it "
                        "without a window.",
                        reason));
    };
    WindowSystemAllocations ignored;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        // Copied before SDL_Quit, since SDL owns the text that SDL_GetError returns.
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw noDisplay(reason);
    }
    // SDL falls back on a window system that shows nothing when it finds no display; that is
    // only wanted when asked for by name, as the tests do.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // With "offscreen" chosen by SDL and SDL_VIDEODRIVER unset this throws; with the variable set
    // to "offscreen" the start goes on.
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_Quit();
        throw noDisplay("no window system was found");
    }
    const auto& options = application.Options();
    // A size that was asked for is used as it is, even if it exceeds the display; only the default
    // is fitted.
    _windowSize = options.sizeGiven ? options.size : FitToDisplay(options.size);
    // A constructor that throws never gets its destructor run, so SDL has to be shut down here
    // before the error travels on.
    try {
        const WindowRequest request{application.Settings().Product(), _windowSize};
        application.SetGraphics(graphics ? graphics(request)
                                         : CreateGraphics(application, request, /*visible=*/true));
    } catch (...) {
        SDL_Quit();
        throw;
    }
    application.Input().SetScreenSize(_windowSize);
    application.OpenAudio(/*audible=*/true);
    // Drawing calls into the graphics driver, which keeps what it allocates until it is unloaded.
    auto& world = application.World();
    // The lowest and highest order values put this pair around the other Draw handlers, so their
    // allocations fall between Start and End.
    world.On(
        Phase::Draw, std::numeric_limits<int>::min(), [] { WindowSystemAllocations::Start(); }, _lifetime);
    world.On(
        Phase::Draw, std::numeric_limits<int>::max(), [] { WindowSystemAllocations::End(); }, _lifetime);
    // Cleared before the handlers go in, so a signal caught by an earlier host does not close this
    // one.
    closeSignal = 0;
    InstallCloseSignals();
    _ticksPerSecond = SDL_GetPerformanceFrequency();
    // Read last, so the time spent opening the window and audio is not charged to the first frame.
    _lastTicks = SDL_GetPerformanceCounter();
}

DesktopHost::~DesktopHost() {
    // The application shuts down while SDL is still running, as its graphics and audio were set up
    // on top of it. The signals stay caught until that is done, so a second Ctrl+C cannot cut the
    // shutdown short.
    _application.Close();
    _application.Shutdown();
    RestoreCloseSignals();
    WindowSystemAllocations ignored;
    SDL_Quit();
}

int DesktopHost::Run() {
    while (RunOnce()) {
    }
    // RunOnce gives false only once the application has finished, so Close is repeated here and
    // again in the destructor; it has to accept that.
    _application.Close();
    return 0;
}

void DesktopHost::HandleEvents() {
    auto& input = _application.Input();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                _application.Close();
                break;
            case SDL_MOUSEMOTION:
                input.MovePointer({event.motion.x, event.motion.y});
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button stands for the finger; the others are dropped.
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.PressPointer({event.button.x, event.button.y});
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.ReleasePointer({event.button.x, event.button.y});
                break;
            case SDL_MOUSEWHEEL:
                input.Scroll(event.wheel.preciseY);
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped so a held key counts as one press; repeated characters
                // still arrive through SDL_TEXTINPUT.
                if (!event.key.repeat) input.PressKey(SDL_GetKeyName(event.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                input.Type(event.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        input.SetScreenSize({event.window.data1, event.window.data2});
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        _application.SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        _application.SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        _application.GoToBackground();
                        break;
                    // Showing or maximising can happen without an earlier minimise, so
                    // ComeToForeground may be called while already in the foreground.
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        _application.ComeToForeground();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        _application.Close();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        // Events still queued after the game has ended are left unread.
        if (_application.Finished()) return;
    }
}

bool DesktopHost::RunOnce() {
    if (closeSignal) {
        log::Info("[Application] closing on a signal");
        _application.Close();
    }
    if (_application.Finished()) return false;
    HandleEvents();
    if (_application.Finished()) return false;

    // The game's own settings decide the pace and whether the screen may sleep.
    double framesPerSecond = FramesPerSecond;
    if (const auto* settings = _application.World().System<EngineSettings>()) {
        // Zero or a negative rate keeps the default of 60.
        if (settings->targetFrameRate > 0) framesPerSecond = settings->targetFrameRate;
        // Equality means the saver is in the wrong state: the game wants the screen awake while
        // the saver is on, or the reverse. SDL is therefore called only on a change.
        if (settings->screenNeverSleeps == static_cast<bool>(SDL_IsScreenSaverEnabled()))
            settings->screenNeverSleeps ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    const auto frameTicks =
        static_cast<std::uint64_t>(static_cast<double>(_ticksPerSecond) / framesPerSecond);
    if (_application.InBackground()) {
        // Suspended, as a phone suspends a game in the background; the first frame back counts
        // for no more than the clock allows.
        SDL_WaitEventTimeout(nullptr, 100);
        return !_application.Finished();
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - _lastTicks) / static_cast<double>(_ticksPerSecond);
    _lastTicks = now;
    _application.Frame(seconds, /*draw=*/true);
    if (_application.Finished()) return false;

    const std::uint64_t spent = SDL_GetPerformanceCounter() - now;
    if (spent < frameTicks) {
        // Rounds down to whole milliseconds. At 1,000,000,000 ticks a second and 60 frames,
        // frameTicks is 16,666,666; after 4,000,000 spent, 12,666,666 remain and the wait is 12
        // ms. The next frame measures its real length, so the lost fraction does not slow game
        // time.
        const auto waitMs = static_cast<Uint32>((frameTicks - spent) * 1000 / _ticksPerSecond);
        if (waitMs > 0) SDL_Delay(waitMs);
    }
    return true;
}

}  // namespace engine
