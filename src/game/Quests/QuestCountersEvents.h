#pragma once

// The counters that quest tasks follow, and their installer.

#include "engine/di/Context.h"
#include "engine/rx/Subject.h"

#include <boost/describe/class.hpp>

#include <string>
#include <utility>

namespace game {

/// The game events that quest tasks count. Publishers call `Publish` on the main thread.
class IQuestCountersEvents {
public:
    virtual ~IQuestCountersEvents() = default;
    /// An upgrade's id, each time it is raised.
    virtual engine::Subject<std::string>& OnUpgradeTalent() = 0;
    virtual engine::Subject<std::string>& OnAdWatched() = 0;
    /// The save id of a quest whose task just reached its goal.
    virtual engine::Subject<std::string>& OnQuestCompleted() = 0;
    virtual engine::Subject<std::string>& OnDailyQuestCompleted() = 0;
    /// A currency's type name and the amount spent.
    virtual engine::Subject<std::pair<std::string, double>>& OnCurrencyUsed() = 0;
};

class QuestCountersEvents final : public IQuestCountersEvents {
public:
    engine::Subject<std::string>& OnUpgradeTalent() override { return _onUpgradeTalent; }
    engine::Subject<std::string>& OnAdWatched() override { return _onAdWatched; }
    engine::Subject<std::string>& OnQuestCompleted() override { return _onQuestCompleted; }
    engine::Subject<std::string>& OnDailyQuestCompleted() override { return _onDailyQuestCompleted; }
    engine::Subject<std::pair<std::string, double>>& OnCurrencyUsed() override { return _onCurrencyUsed; }

private:
    engine::Subject<std::string> _onUpgradeTalent;
    engine::Subject<std::string> _onAdWatched;
    engine::Subject<std::string> _onQuestCompleted;
    engine::Subject<std::string> _onDailyQuestCompleted;
    engine::Subject<std::pair<std::string, double>> _onCurrencyUsed;

    BOOST_DESCRIBE_CLASS(QuestCountersEvents, (IQuestCountersEvents), (), (), ())
};

/// Binds the quest counter events as one instance, for the context a scene lists it in.
class QuestCounterInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(QuestCounterInstaller, (engine::InstallerComponent), (), (), ())
};

}  // namespace game
