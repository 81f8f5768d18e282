/*
 * Shows one category of the console at a time as rows built from templates, and turns clicks and
 * edits into calls on the options. Opening, choosing a category and changes to the console merely
 * mark the view dirty; Update then rebuilds the rows while the window is open. A row keeps a
 * pointer to its option, not a copy, so rows must be rebuilt after the console's contents change.
 */
#include "game/Cheats/DebugConsoleView.h"

#include "engine/assets/Registry.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

RAILHEAD_COMPONENT(game::CheatOptionRow);
RAILHEAD_COMPONENT(game::DebugConsoleView);

namespace game {

namespace {

/// A number as a person would type it: no trailing zeros, and the shortest text that reads back
/// as the same value.
std::string NumberText(double value) { return fmt::format("{}", value); }

// Accepts a whole number text with spaces around it: " +2.5 " gives 2.5, while "3x" and an empty
// text give nothing.
std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing may stop early without an error, as at the x of "3x", so the end must also be
    // reached.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// --- CheatOptionRow ---

void CheatOptionRow::Bind(const CheatOption& option) {
    // Call this once per row: another call would add a second set of subscriptions, and one click
    // would then act twice.
    _option = &option;
    if (auto* label = _label.Get()) label->text = option.name;
    switch (option.kind) {
        case CheatOption::Kind::Action:
            if (auto* button = _button.Get())
                Lifetime().Add(button->OnClick().Subscribe([this] {
                    // A copy: the action may take the whole console down (a restart).
                    if (auto run = _option ? _option->run : nullptr) run();
                }));
            break;
        case CheatOption::Kind::Number:
            if (auto* field = _field.Get())
                Lifetime().Add(field->OnEndEdit().Subscribe([this](const std::string& text) {
                    // The option is read at the time of the edit, through the row, so a row whose
                    // pointer was cleared does nothing.
                    if (!_option || !_option->setNumber) return;
                    if (auto value = ParseNumber(text))
                        _option->setNumber(*value);
                    else
                        engine::log::Warning("[Debug] \"{}\" is not a number; {} is unchanged", text,
                                             _option->name);
                    // Runs after a rejected text too, putting the current value back in the field;
                    // an accepted "2.50" is rewritten as "2.5".
                    Refresh();
                }));
            break;
        case CheatOption::Kind::Choice:
            if (auto* previous = _previous.Get())
                Lifetime().Add(previous->OnClick().Subscribe([this] { Step(-1); }));
            if (auto* next = _next.Get()) Lifetime().Add(next->OnClick().Subscribe([this] { Step(1); }));
            break;
    }
    Refresh();
}

void CheatOptionRow::Refresh() {
    if (!_option) return;
    // The field is set without notifying, so displaying a value is not taken for an edit.
    if (_option->kind == CheatOption::Kind::Number && _option->getNumber)
        if (auto* field = _field.Get()) field->SetValueWithoutNotify(NumberText(_option->getNumber()));
    if (_option->kind == CheatOption::Kind::Choice && _option->getChoice)
        if (auto* value = _value.Get()) {
            const int index = _option->getChoice();
            // An index outside the names shows as blank text instead of reading past the list.
            value->text = index >= 0 && static_cast<std::size_t>(index) < _option->choices.size()
                              ? _option->choices[static_cast<std::size_t>(index)]
                              : "";
        }
}

void CheatOptionRow::Step(int by) {
    if (!_option || !_option->getChoice || !_option->setChoice || _option->choices.empty()) return;
    const int count = static_cast<int>(_option->choices.size());
    // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
    // count: with 3 choices, stepping back from 0 gives (-1 + 3) % 3 = 2, and forward from 2 gives
    // 0.
    _option->setChoice(((_option->getChoice() + by) % count + count) % count);
    Refresh();
}

// Callbacks and Refresh test this pointer, so one arriving after destruction does nothing.
void CheatOptionRow::OnDestroy() { _option = nullptr; }

// --- DebugConsoleView ---

bool DebugConsoleView::IsOpen() const {
    // The window's active flag is the open state; no separate flag has to be kept in step with it.
    auto* window = _window.Get();
    return window && window->ActiveSelf();
}

void DebugConsoleView::Open() {
    if (auto* window = _window.Get()) window->SetActive(true);
    // Forces a rebuild on opening, so values changed by the game in the meantime are read afresh.
    _dirty = true;
}

void DebugConsoleView::Close() {
    if (auto* window = _window.Get()) window->SetActive(false);
}

void DebugConsoleView::ShowCategory(std::string_view name) {
    // The name is not checked here; Rebuild falls back to the first category if it does not exist.
    _category = std::string(name);
    _dirty = true;
}

void DebugConsoleView::Start() {
    // Only marks the view. Several containers added in one frame cost one rebuild, and an action
    // that changes the console does not have its own row destroyed in the middle of the click.
    Lifetime().Add(_console.OnChanged().Subscribe([this] { _dirty = true; }));
    if (auto* close = _closeButton.Get()) Lifetime().Add(close->OnClick().Subscribe([this] { Close(); }));
    if (auto* previous = _previousCategory.Get())
        Lifetime().Add(previous->OnClick().Subscribe([this] { StepCategory(-1); }));
    if (auto* next = _nextCategory.Get())
        Lifetime().Add(next->OnClick().Subscribe([this] { StepCategory(1); }));
}

void DebugConsoleView::Update() {
    if (_input && _input->KeyPressed(ToggleKey)) {
        if (IsOpen())
            Close();
        else
            Open();
    }
    // Tested after the toggle key, so a window just opened gets its rows in the same update. While
    // closed, the mark stays set for later.
    if (_dirty && IsOpen()) Rebuild();
}

void DebugConsoleView::OnDestroy() { ClearRows(); }

void DebugConsoleView::StepCategory(int by) {
    const auto categories = _console.Categories();
    if (categories.empty()) return;
    const auto found = std::ranges::find(categories, _category, &CheatConsole::Category::name);
    const int count = static_cast<int>(categories.size());
    // A category that has gone counts as position 0: with 4 categories, stepping back then leads
    // to the last and stepping forward to the second.
    const int at = found == categories.end() ? 0 : static_cast<int>(found - categories.begin());
    ShowCategory(categories[static_cast<std::size_t>(((at + by) % count + count) % count)].name);
}

void DebugConsoleView::ClearRows() {
    // Destroys whatever lies under the content object, so nothing permanent may be placed there.
    if (auto* content = _content.Get())
        for (auto* child : content->Owner().Children()) child->Destroy();
}

void DebugConsoleView::Rebuild() {
    // Cleared before the work, so a change arriving during the rebuild marks the view again and is
    // not lost.
    _dirty = false;
    ClearRows();
    const auto categories = _console.Categories();
    auto shown = std::ranges::find(categories, _category, &CheatConsole::Category::name);
    // Covers both the first opening, with no category chosen yet, and a shown category whose
    // options were removed.
    if (shown == categories.end() && !categories.empty()) shown = categories.begin();
    _category = shown == categories.end() ? std::string() : shown->name;
    if (auto* title = _title.Get()) title->text = _category.empty() ? "No options" : _category;
    // The scroll position is reset only when the category differs from the last one shown; a
    // rebuild of the same category leaves the list where the user had it.
    if (_category != _shownCategory)
        if (auto* list = _list.Get()) {
            list->StopMovement();
            list->SetVerticalNormalizedPosition(1.0f);
        }
    _shownCategory = _category;
    auto* content = _content.Get();
    if (!content || shown == categories.end()) return;
    for (const CheatOption* option : shown->options) {
        const engine::TemplateRef& row = option->kind == CheatOption::Kind::Action   ? _actionRow
                                         : option->kind == CheatOption::Kind::Number ? _numberRow
                                                                                     : _choiceRow;
        // An option whose kind has no row template is left out, and the others still appear.
        if (!row) continue;
        engine::GameObject& made = row.Instantiate(content->Owner());
        made.SetName(option->name);
        if (auto* view = made.GetComponent<CheatOptionRow>()) view->Bind(*option);
    }
}

}  // namespace game
