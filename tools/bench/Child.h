#pragma once

// Measurements that need a game of their own run in a child process: the game keeps a few static
// facades, so one process plays one game at a time, and a child's memory is its own to measure.

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

struct Child {
    pid_t pid = -1;
    int pipe = -1;
};

/// Starts `work` in a child; its text comes back through `Finish`.
inline Child Start(const std::function<std::string()>& work) {
    std::cout.flush();  // else the child would print what the parent has not yet written
    std::fflush(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("no fork");
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a bench that is stopped takes its children with it
        ::close(fds[0]);
        std::string text;
        try {
            text = work();
        } catch (const std::exception& error) {
            text = std::string("{\"error\":\"") + error.what() + "\"}";
        }
        for (std::size_t written = 0; written < text.size();) {
            const auto n = ::write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

/// The child's text, once it has ended; `peakKiB` gets its peak resident memory.
inline std::string Finish(const Child& child, long* peakKiB = nullptr) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(child.pipe, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(child.pipe);
    int status = 0;
    rusage usage{};
    ::wait4(child.pid, &status, 0, &usage);
    if (peakKiB) *peakKiB = usage.ru_maxrss;
    return text;
}

/// Runs `work` in a child and reads the JSON text it gives back; a child that ended without one
/// gives an "error".
inline nlohmann::json InChild(std::string (*work)()) {
    const auto text = Finish(Start(work));
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception&) {
        return {{"error", "the measurement's process ended without a result"}};
    }
}

/// What a program started afresh did: the seconds from its start until it first wrote a line, that
/// line, all it wrote, and its peak resident memory.
struct Launched {
    double secondsToFirstLine = -1;
    std::string firstLine, text;
    long peakKiB = 0;
    bool exitedCleanly = false;
};

/// Runs `program` with `arguments` in a process of its own, from `exec` on, so that its launch and
/// its memory are its own and not the bench's.
inline Launched Launch(const std::string& program, const std::vector<std::string>& arguments) {
    std::cout.flush();
    std::fflush(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("no fork");
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(fds[0]);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[1]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    Launched launched;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        launched.text.append(buffer, static_cast<std::size_t>(n));
        if (launched.secondsToFirstLine < 0)
            if (const auto end = launched.text.find('\n'); end != std::string::npos) {
                launched.secondsToFirstLine =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                launched.firstLine = launched.text.substr(0, end);
            }
    }
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    launched.peakKiB = usage.ru_maxrss;
    launched.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return launched;
}

}  // namespace bench
