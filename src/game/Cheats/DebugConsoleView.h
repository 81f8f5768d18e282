#pragma once

// The debug console on screen.

#include "engine/assets/Assets.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Cheats/CheatConsole.h"

#include <boost/describe/class.hpp>

#include <string>

namespace engine {
class GameObject;
class Input;
}  // namespace engine
namespace engine::ui {
class Button;
class InputField;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine::ui

namespace game {

/// One option as a row of the console: its name and the control that fits its kind. A row
/// template fills in what its kind needs: a button for an action, a field for a number, the
/// arrows and the value for a choice.
class CheatOptionRow final : public engine::Component {
public:
    /// Shows `option` and works it; the option must outlive the row (the console rebuilds its rows
    /// whenever an option goes).
    void Bind(const CheatOption& option);
    /// Reads the option's value again.
    void Refresh();

protected:
    void OnDestroy() override;

private:
    void Step(int by);

    const CheatOption* _option = nullptr;
    engine::Handle<engine::ui::Text> _label;
    engine::Handle<engine::ui::Button> _button;
    engine::Handle<engine::ui::InputField> _field;
    engine::Handle<engine::ui::Button> _previous;
    engine::Handle<engine::ui::Button> _next;
    engine::Handle<engine::ui::Text> _value;

    BOOST_DESCRIBE_CLASS(CheatOptionRow, (), (), (), (_label, _button, _field, _previous, _next, _value))
};

/// The debug console on screen: F1 opens and closes it. One category shows at a time, chosen with
/// the arrows beside its title; its options are rows in a scrolling list. What it shows is the
/// `CheatConsole` it holds, which the option blocks fill.
class DebugConsoleView final : public engine::Component, public engine::Injectable<DebugConsoleView> {
public:
    static constexpr std::string_view ToggleKey = "F1";

    void Construct(engine::Input& input) { _input = &input; }

    CheatConsole& Console() { return _console; }
    bool IsOpen() const;
    void Open();
    void Close();
    /// The category on show, by name.
    const std::string& CurrentCategory() const { return _category; }
    void ShowCategory(std::string_view name);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StepCategory(int by);
    void Rebuild();
    void ClearRows();

    CheatConsole _console;
    engine::Input* _input = nullptr;
    std::string _category;
    std::string _shownCategory;  // what the rows show; a new category starts at the top of the list
    bool _dirty = true;
    engine::Lifetime _rows;

    engine::Handle<engine::GameObject> _window;
    engine::Handle<engine::ui::ScrollView> _list;
    engine::Handle<engine::ui::RectTransform> _content;
    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::ui::Button> _previousCategory;
    engine::Handle<engine::ui::Button> _nextCategory;
    engine::Handle<engine::ui::Button> _closeButton;
    engine::TemplateRef _actionRow;
    engine::TemplateRef _numberRow;
    engine::TemplateRef _choiceRow;

    BOOST_DESCRIBE_CLASS(DebugConsoleView, (), (), (),
                         (_window, _list, _content, _title, _previousCategory, _nextCategory, _closeButton,
                          _actionRow, _numberRow, _choiceRow))
};

}  // namespace game
