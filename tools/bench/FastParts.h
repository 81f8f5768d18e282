#pragma once

// The pieces of the Fast section: a line of the table, the measurements that draw, and the
// probes that the bench starts afresh as programs of their own (launch, and a drawn run's memory).

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The machine's time of this thread, which other processes' load does not stretch.
inline double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Processor time of every thread of this process, the software renderer's included.
inline double ProcessSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// This process's resident memory now.
inline long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

/// A copy of the shipped file `relative` with `edit` applied to each line, in `folder`, which
/// the game then reads in front of the shipped assets.
inline void OverrideLines(const std::filesystem::path& folder, const std::string& relative,
                          const std::function<std::string(const std::string&)>& edit) {
    std::filesystem::create_directories((folder / relative).parent_path());
    std::ifstream shipped(std::filesystem::path(RAILHEAD_SOURCE_ASSETS) / relative);
    std::ofstream out(folder / relative);
    for (std::string line; std::getline(shipped, line);) out << edit(line) << '\n';
}

/// One figure beside its budget.
struct Line {
    std::string what, measured, budget;
    bool met;
};

/// Launch against a bare window, peak memory of a drawn run against it, a drawn busy frame, and
/// a frame far up the map against one near its start.
void MeasureDrawn(std::vector<Line>& lines);

/// The drawn busy frames' medians, as JSON.
std::string BusyFrame();
/// The far run's frames at row 50 and up the map, as JSON.
std::string FarFrames();

/// Runs the probe of that name in this process and returns its exit status: `launch` (the game
/// up to its first drawn frame) or `drawn-run` (a run played with every frame drawn).
int RunProbe(const std::string& probe, const std::filesystem::path& dataFolder);

}  // namespace bench
