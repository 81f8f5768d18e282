#pragma once

#include "game/SaveGame/SaveCommands.h"

#include <span>

namespace gametest {

/// The save as features see it, without a file: commands run at once and are counted.
class FakeCommandApplier final : public game::ICommandApplier {
public:
    void ApplyCommands(std::span<core::Command<game::Save>* const> commands) override {
        for (auto* command : commands) {
            command->InjectSave(save);
            command->Execute();
            ++applied;
            ++pending;
            if (command->RequestsWrite()) SaveBatch();
        }
    }
    void SaveBatch() override {
        ++writeRequests;
        if (pending > 0) ++writes;  // a request that finds nothing pending is dropped
        pending = 0;
    }
    std::int32_t BatchCount() const override { return pending; }
    game::Save& Save() override { return save; }

    game::Save save;
    int applied = 0;
    int pending = 0;
    int writeRequests = 0;
    int writes = 0;
};

}  // namespace gametest
