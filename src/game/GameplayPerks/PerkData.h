#pragma once

// One perk as the table gives it.

#include <string>
#include <utility>
#include <vector>

namespace game {

/// One perk of the table: its id, its group and the stat values it adds, in the order of the cell.
struct PerkData {
    std::string Id;
    std::vector<std::pair<std::string, double>> Stats;
    std::string Group;

    /// The value of a stat id, or nothing when the perk does not carry it.
    const double* FindStat(std::string_view statId) const {
        for (const auto& [id, value] : Stats)
            if (id == statId) return &value;
        return nullptr;
    }
};

/// The perk stat ids that the run's live stats sum over the chosen perks.
namespace PerkStatId {
inline constexpr std::string_view WorkerCount = "workerCount";
inline constexpr std::string_view WorkerMoveSpeed = "workerMoveSpeed";
inline constexpr std::string_view WorkerMineSpeed = "workerMineSpeed";
inline constexpr std::string_view WorkerMineCapacity = "workerMineCapacity";
inline constexpr std::string_view RailPiece = "railPiece";
inline constexpr std::string_view TrainPassiveExp = "trainPassiveExp";
inline constexpr std::string_view TrainBreak = "trainBreak";
}  // namespace PerkStatId

}  // namespace game
