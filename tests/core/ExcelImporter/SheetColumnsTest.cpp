/*
 * Checks that a sheet cell holding a map of names to numbers is read in order, rejected when
 * malformed, and written back in the same form. Cells are parsed as YAML into a node, which is
 * then read into the list.
 */
#include "core/ExcelImporter/SheetColumns.h"
#include "engine/assets/DataNode.h"
#include "engine/assets/Reflect.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, double>>;

// Flattens the list into pairs so that expectations compare by value and order; errors from
// parsing or reading pass through to the caller.
Pairs ReadCell(const std::string& cell) {
    core::StringDoubleList list;
    engine::assets::ReadContext context;
    engine::assets::Read(engine::assets::ParseYaml(cell, "PerksConfig_Perks.csv"), list, context);
    Pairs pairs;
    for (const auto& [name, value] : list.stringDoubleObjects) pairs.emplace_back(name, value);
    return pairs;
}

TEST(SheetColumns, ACellOfNamedValuesKeepsItsOrder) {
    struct Case {
        std::string cell;
        Pairs pairs;
    };
    for (const auto& [cell, pairs] : std::vector<Case>{
             {"{railPiece: 1, workerCount: 2.5}", {{"railPiece", 1}, {"workerCount", 2.5}}},
             {"", {}},
             {"{}", {}},
         }) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(ReadCell(cell), pairs);
    }
}

TEST(SheetColumns, ACellThatIsNoMapOfNumbersIsAMistakeOfTheSheet) {
    // In turn: a bare word, a sequence, a value that is no number, and a repeated key.
    for (const char* cell : {"railPiece", "[1, 2]", "{railPiece: many}", "{railPiece: 1, railPiece: 2}"}) {
        SCOPED_TRACE(cell);
        EXPECT_THROW(ReadCell(cell), engine::assets::AssetError);
    }
}

TEST(SheetColumns, ACellIsWrittenAsItIsRead) {
    core::StringDoubleList list;
    list.Add({"railPiece", 1});
    list.Add({"workerSpeed", 0.25});
    // Unqualified, so it is found through the namespace of its argument.
    const engine::assets::DataNode written = WriteAsset(list);
    ASSERT_TRUE(written.IsMap());
    EXPECT_EQ(written.keys, (std::vector<std::string>{"railPiece", "workerSpeed"}));
    core::StringDoubleList again;
    engine::assets::ReadContext context;
    engine::assets::Read(written, again, context);
    ASSERT_EQ(again.stringDoubleObjects.size(), 2u);
    EXPECT_EQ(again.stringDoubleObjects[1].doubleValue, 0.25);
}

}  // namespace
