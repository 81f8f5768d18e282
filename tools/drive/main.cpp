/*
 * Hands one driven game the standard input and output streams and returns its driver's result as
 * the exit code. A command line that settles the outcome by itself ends the program before any
 * game is built. Startup and unexpected errors go to standard error, apart from the driver's
 * output, and give 1.
 */
#include "app/DrivenGame.h"
#include "engine/base/Clock.h"
#include "engine/host/Application.h"
#include "engine/host/Driver.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    auto commandLine = engine::ParseCommandLine(engine::Program::Driver, argc, argv);
    if (commandLine.exitCode) {
        auto& out = *commandLine.exitCode == 0 ? std::cout : std::cerr;
        out << commandLine.message;
        if (!commandLine.message.empty() && commandLine.message.back() != '\n') out << '\n';
        return *commandLine.exitCode;
    }
    try {
        const auto& options = commandLine.options;
        // Must be read before the options are moved into the game, since `options` only refers to
        // them.
        const std::int64_t epochMs = options.epochUnixSeconds ? *options.epochUnixSeconds * 1000
                                                              : engine::SystemWallClock().NowUnixMs();
        game::DrivenGame game(std::move(commandLine.options), epochMs);
        return game.Driver().Run(std::cin, std::cout);
    } catch (const engine::StartupError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "railhead-drive stopped on an unexpected error: " << error.what() << '\n';
        return 1;
    }
}
