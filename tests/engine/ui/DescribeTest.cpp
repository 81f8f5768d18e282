/*
 * Compares the field names that Boost.Describe lists for interface components with the names that
 * scene data uses. The names come from the types alone, so no component or world is created.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <string>
#include <vector>

namespace {

template <typename T>
std::vector<std::string> FieldNames() {
    namespace describe = boost::describe;
    std::vector<std::string> names;
    // Both modifiers matter: one takes in private and protected members, the other those of
    // described base classes, so a field is found wherever in the hierarchy it is declared.
    boost::mp11::mp_for_each<
        describe::describe_members<T, describe::mod_any_access | describe::mod_inherited>>(
        [&](auto member) { names.emplace_back(member.name); });
    return names;
}

// Scenes set these fields by name, so a field left out of a description cannot be set from data.
TEST(InterfaceComponents, DescribeTheFieldsThatScenesSet) {
    using engine::ui::Button;
    // This list must match exactly, order included, so a field added to the description has to be
    // added here too. The checks below look for single names and accept further fields.
    EXPECT_EQ(FieldNames<engine::ui::RectTransform>(),
              (std::vector<std::string>{"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}));
    const auto image = FieldNames<engine::ui::Image>();
    for (const char* name :
         {"color", "raycastTarget", "sprite", "type", "cornerRadius", "border", "fillAmount"})
        EXPECT_NE(std::find(image.begin(), image.end(), name), image.end()) << name;
    const auto text = FieldNames<engine::ui::Text>();
    for (const char* name : {"text", "font", "fontSize", "alignment", "bestFit", "outlineWidth"})
        EXPECT_NE(std::find(text.begin(), text.end(), name), text.end()) << name;
    const auto button = FieldNames<Button>();
    EXPECT_NE(std::find(button.begin(), button.end(), "interactable"), button.end());
    const auto grid = FieldNames<engine::ui::GridLayout>();
    for (const char* name : {"padding", "childAlignment", "cellSize", "spacing", "constraint"})
        EXPECT_NE(std::find(grid.begin(), grid.end(), name), grid.end()) << name;
    const auto scroll = FieldNames<engine::ui::ScrollView>();
    for (const char* name : {"content", "viewport", "elasticity", "decelerationRate"})
        EXPECT_NE(std::find(scroll.begin(), scroll.end(), name), scroll.end()) << name;
}

}  // namespace
