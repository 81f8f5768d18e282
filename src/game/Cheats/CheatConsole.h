#pragma once

// The debug console's options and their containers.

#include "engine/rx/Subject.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One entry of the debug console: a button that runs something, a number field, or a choice
/// among named values. The console shows options by category, lowest sort priority first.
struct CheatOption {
    enum class Kind { Action, Number, Choice };

    std::string name;
    std::string category;
    int sortPriority = 0;
    Kind kind = Kind::Action;

    std::function<void()> run;              // Action
    std::function<double()> getNumber;      // Number
    std::function<void(double)> setNumber;  // Number
    std::vector<std::string> choices;       // Choice: the names shown
    std::function<int()> getChoice;         // Choice: index into `choices`
    std::function<void(int)> setChoice;     // Choice

    static CheatOption Action(std::string name, std::string category, std::function<void()> run);
    /// Edits `field`, which must outlive the option (a member of the block that adds it).
    static CheatOption Number(std::string name, std::string category, double& field);
    /// Edits `field` among the members of its described enumeration, shown by name.
    template <typename Enum>
    static CheatOption Choice(std::string name, std::string category, Enum& field) {
        CheatOption option;
        option.name = std::move(name);
        option.category = std::move(category);
        option.kind = Kind::Choice;
        auto values = std::make_shared<std::vector<Enum>>();
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto member) {
            option.choices.emplace_back(member.name);
            values->push_back(member.value);
        });
        option.getChoice = [&field, values] {
            for (std::size_t at = 0; at < values->size(); ++at)
                if ((*values)[at] == field) return static_cast<int>(at);
            return 0;
        };
        option.setChoice = [&field, values](int index) {
            if (index >= 0 && static_cast<std::size_t>(index) < values->size()) field = (*values)[index];
        };
        return option;
    }
};

/// The options one block adds to the console, and takes away again as a whole.
class CheatOptionContainer {
public:
    void Add(CheatOption option) { _options.push_back(std::move(option)); }
    const std::vector<CheatOption>& Options() const { return _options; }

private:
    std::vector<CheatOption> _options;
};

/// The debug console: where option blocks put their options while they live.
class ICheatConsole {
public:
    virtual ~ICheatConsole() = default;
    virtual void AddContainer(std::shared_ptr<CheatOptionContainer> container) = 0;
    virtual void RemoveContainer(const CheatOptionContainer& container) = 0;
};

/// The console's contents, apart from how they are shown. Categories are in name order; within a
/// category options are in sort priority, then in the order they were added.
class CheatConsole final : public ICheatConsole {
public:
    struct Category {
        std::string name;
        std::vector<const CheatOption*> options;
    };

    void AddContainer(std::shared_ptr<CheatOptionContainer> container) override;
    void RemoveContainer(const CheatOptionContainer& container) override;

    /// Valid until the console next changes.
    std::vector<Category> Categories() const;
    /// The live option of that name, or null.
    const CheatOption* Find(std::string_view name) const;
    /// Runs an action; false when there is no action of that name.
    bool Run(std::string_view name);
    /// Published after every addition and removal.
    engine::Subject<>& OnChanged() { return _onChanged; }

private:
    std::vector<std::shared_ptr<CheatOptionContainer>> _containers;
    engine::Subject<> _onChanged;
};

}  // namespace game
