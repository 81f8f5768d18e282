/*
 * Runs the game in a desktop window. The command line is parsed first, then the application, its
 * host and the game's own content are set up in that order, and the host's result becomes the
 * process exit code.
 */
#include "app/Startup.h"
#include "engine/host/Application.h"
#include "engine/host/DesktopHost.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    auto commandLine = engine::ParseCommandLine(engine::Program::Game, argc, argv);
    // An exit code set by the parser ends the run before an application exists: 0 prints to
    // standard output, any other value to standard error.
    if (commandLine.exitCode) {
        auto& out = *commandLine.exitCode == 0 ? std::cout : std::cerr;
        out << commandLine.message;
        if (!commandLine.message.empty() && commandLine.message.back() != '\n') out << '\n';
        return *commandLine.exitCode;
    }
    try {
        engine::Application application(std::move(commandLine.options),
                                        std::make_shared<engine::SystemWallClock>());
        engine::DesktopHost host(application);
        game::StartGame(application, /*opensOutsideLinks=*/true);
        return host.Run();
    } catch (const engine::StartupError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "Railhead stopped on an unexpected error: " << error.what() << '\n';
        return 1;
    }
}
