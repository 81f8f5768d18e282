/*
 * Holds the console's option containers and answers from them which options exist, how they group
 * and what an action does. Adding or removing a container publishes a change, which a view can use
 * to ask for the categories again. Lookups hand out pointers into the containers' own vectors, not
 * copies, so holders must drop them once the contents change.
 */
#include "game/Cheats/CheatConsole.h"

#include <algorithm>
#include <map>

namespace game {

CheatOption CheatOption::Action(std::string name, std::string category, std::function<void()> run) {
    CheatOption option;
    option.name = std::move(name);
    option.category = std::move(category);
    option.kind = Kind::Action;
    option.run = std::move(run);
    return option;
}

CheatOption CheatOption::Number(std::string name, std::string category, double& field) {
    CheatOption option;
    option.name = std::move(name);
    option.category = std::move(category);
    option.kind = Kind::Number;
    // Both closures refer to the field itself, so a value changed elsewhere shows at the next
    // read.
    option.getNumber = [&field] { return field; };
    option.setNumber = [&field](double value) { field = value; };
    return option;
}

void CheatConsole::AddContainer(std::shared_ptr<CheatOptionContainer> container) {
    // Null and a container already held are ignored, and nothing is published for them.
    if (!container || std::ranges::find(_containers, container) != _containers.end()) return;
    _containers.push_back(std::move(container));
    _onChanged.Publish();
}

void CheatConsole::RemoveContainer(const CheatOptionContainer& container) {
    // Containers match by address, not by content, and removing one that is not held publishes
    // nothing.
    const auto removed =
        std::erase_if(_containers, [&](const auto& held) { return held.get() == &container; });
    if (removed > 0) _onChanged.Publish();
}

std::vector<CheatConsole::Category> CheatConsole::Categories() const {
    // The map gives the name order. Pointers are gathered in order of addition and the stable sort
    // keeps ties that way: priorities 0, 5, 0 come out as first, third, second.
    std::map<std::string, std::vector<const CheatOption*>> byName;
    for (const auto& container : _containers)
        for (const CheatOption& option : container->Options()) byName[option.category].push_back(&option);
    std::vector<Category> categories;
    for (auto& [name, options] : byName) {
        std::ranges::stable_sort(options, {}, &CheatOption::sortPriority);
        categories.push_back({name, std::move(options)});
    }
    return categories;
}

const CheatOption* CheatConsole::Find(std::string_view name) const {
    // If two options share a name, the one in the earlier container wins.
    for (const auto& container : _containers)
        for (const CheatOption& option : container->Options())
            if (option.name == name) return &option;
    return nullptr;
}

bool CheatConsole::Run(std::string_view name) {
    const CheatOption* option = Find(name);
    if (!option || option->kind != CheatOption::Kind::Action || !option->run) return false;
    // The action may remove its own block (a restart): it runs from a copy.
    auto run = option->run;
    run();
    return true;
}

}  // namespace game
