/*
 * Backs the timer service with a plain map that tests can fill before a restore and inspect after
 * a timer ends.
 */
#pragma once

// The save's timer records for tests: kept in memory, with the writes counted.

#include "core/Timers/ITimerRepository.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace core::testing {

class MemoryTimerRepository final : public core::ITimerRepository {
public:
    std::optional<core::TimerPersistence> GetTimerPersistence(std::string_view id) const override {
        auto found = records.find(std::string(id));
        if (found == records.end()) return std::nullopt;
        return found->second;
    }
    void SetTimerPersistence(std::string_view id, const core::TimerPersistence& record) override {
        records[std::string(id)] = record;
        // Overwriting a record counts as a write too, while DeleteTimer leaves the number as it
        // is.
        ++writes;
    }
    // Erasing an id without a record does nothing.
    void DeleteTimer(std::string_view id) override { records.erase(std::string(id)); }

    std::map<std::string, core::TimerPersistence> records;
    int writes = 0;
};

}  // namespace core::testing
