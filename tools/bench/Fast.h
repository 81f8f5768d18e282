#pragma once

// What the game costs, each figure printed beside its budget: game logic without drawing at 10
// and 100 workers, launch and peak memory against a bare window, a drawn busy frame on the
// software renderer, a frame far up the map against one near its start, a map growth with its
// navigation rebuild, memory across many runs, and a save write against a bare one. Each
// measurement plays the real game in a process of its own.

#include <iosfwd>
#include <string>

namespace bench {

/// Prints the measurements, or only the game logic's; returns how many missed their budget.
int MeasureFast(std::ostream& out, bool logicOnly = false);

/// Runs one measurement in this process and prints its raw figures as JSON: `growth`, `far`,
/// `logic10` or `logic100`. Returns 2 for an unknown name.
int MeasureOne(std::ostream& out, const std::string& name);

}  // namespace bench
