/*
 * Keeps the usage counts in the save by limit id. Reads go straight to the save, while writes
 * travel as a command through the applier.
 */
#pragma once

// The saved usage counts, with their command.

#include "core/UsageLimit/IUsageLimitService.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

/// Sets the count of uses of one limit in the save.
class UsageLimitWriteCommand final : public BatchCommand {
public:
    UsageLimitWriteCommand(std::string id, int count) : ID(std::move(id)), Count(count) {}
    void Execute() override { Save().UsageLimitSave.Count.Set(ID, Count); }

    std::string ID;
    int Count;
};

class UsageLimitRepository final : public core::IUsageLimitRepository {
public:
    explicit UsageLimitRepository(ICommandApplier& save) : _save(save) {}

    // Replaces the stored count and does not add to it, so the caller passes the new total.
    void SetCurrentUsage(std::string_view id, int count) override {
        _save.Apply(UsageLimitWriteCommand(std::string(id), count));
    }
    int GetCurrentUsage(std::string_view id) const override {
        // A limit with no entry yet reads as 0 uses.
        return _save.Save().UsageLimitSave.Count.GetValueOrDefault(std::string(id), 0);
    }

private:
    // Held by reference, so the applier must outlive this repository.
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(UsageLimitRepository, (core::IUsageLimitRepository), (), (), ())
};

}  // namespace game
