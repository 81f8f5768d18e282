#pragma once

// What the game costs, each figure printed beside its budget: game logic without drawing at 10
// and 100 workers, a drawn busy frame on the software renderer, a map growth with its navigation
// rebuild, and memory across many runs. Each measurement plays the real game in a process of its own.

#include <iosfwd>

namespace bench {

/// Prints the measurements; returns how many missed their budget.
int MeasureFast(std::ostream& out);

}  // namespace bench
