/*
 * Converts a sheet cell between a map of names to numbers and a list of pairs.
 */
#include "core/ExcelImporter/SheetColumns.h"

#include "engine/assets/Reflect.h"

namespace core {

void ReadAsset(const engine::assets::DataNode& node, StringDoubleList& value,
               engine::assets::ReadContext& context) {
    // Reading replaces earlier pairs, even when the cell is null or blank.
    value.stringDoubleObjects.clear();
    if (node.IsNull() || (node.IsScalar() && node.scalar.empty())) return;
    if (!node.IsMap()) context.Fail(node, "expected names and values such as {railPiece: 1}");
    // keys and items run in parallel: {railPiece: 1, workerCount: 2} gives ("railPiece", 1), then
    // ("workerCount", 2).
    for (std::size_t i = 0; i < node.keys.size(); ++i) {
        auto scope = context.Field(node.keys[i]);
        value.Add({node.keys[i], engine::assets::ReadDouble(node.items[i], context)});
    }
}

engine::assets::DataNode WriteAsset(const StringDoubleList& value) {
    engine::assets::DataNode map = engine::assets::DataNode::Map();
    for (const auto& [name, number] : value.stringDoubleObjects)
        map.Set(name, engine::assets::DataNode::Scalar(engine::assets::FormatDouble(number)));
    return map;
}

}  // namespace core
