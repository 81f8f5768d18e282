#pragma once

// The saved no-ads flag, with its command.

#include "game/Ads/IAdsRepository.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

/// A bought benefit must not be lost to a crash, so the flag is written at once.
class AdsWriteCommand final : public ForceCommand {
public:
    explicit AdsWriteCommand(bool noAdsActive) : NoAdsActive(noAdsActive) {}
    void Execute() override { Save().AdsSave.NoAdsActive = NoAdsActive; }
    bool NoAdsActive;
};

class AdsRepository final : public IAdsRepository {
public:
    explicit AdsRepository(ICommandApplier& save) : _save(save) {}
    bool GetNoAdsActive() const override { return _save.Save().AdsSave.NoAdsActive; }
    void SetNoAdsActive(bool value) override { _save.Apply(AdsWriteCommand(value)); }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(AdsRepository, (IAdsRepository), (), (), ())
};

}  // namespace game
