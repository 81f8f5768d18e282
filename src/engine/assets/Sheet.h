#pragma once

// CSV sheets: reading the text into named columns and rows, and typed access to their cells.

#include "engine/assets/Reflect.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

/// A CSV sheet as text: the column names of its first row and one list of cells per row, each row
/// with the line it came from. A row with fewer or more cells than the header is an error when the
/// sheet is parsed, so every row here is complete.
struct CsvTable {
    std::string file;
    std::vector<std::string> columns;
    int headerLine = 1;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines;

    /// The index of a column, or -1.
    int Column(std::string_view name) const;
};

/// Parses CSV text: comma-separated, cells may be double-quoted ("" for a quote inside), spaces
/// around cells ignored, blank lines skipped.
CsvTable ParseCsv(std::string_view text, std::string file);
CsvTable ParseCsvFile(const std::string& path);

/// A cell as a data node: the text itself, or for a structured column (a list or a record per
/// cell) the cell read as inline YAML, such as `{speed: 0.1, coins: 2}`.
DataNode CellNode(const CsvTable& table, std::size_t row, std::size_t column, bool structured);

/// The sheet `name` from the catalogue; a missing one fails at `at`.
const CsvTable& FindSheet(const DataNode& at, std::string_view name, ReadContext& context);

template <typename T>
constexpr bool IsCellScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

/// Fills each described member of `columns` (each a std::vector) from the column of the same name,
/// one element per row.
template <typename Columns>
std::size_t ReadColumns(const CsvTable& table, Columns& columns, ReadContext& context) {
    ForEachMember<Columns>([&](auto member) {
        auto& list = columns.*member.pointer;
        using List = std::remove_cvref_t<decltype(list)>;
        static_assert(detail::IsVector<List>::value, "each member of a sheet's columns is a list");
        using Element = typename List::value_type;
        auto scope = context.Field(member.name);
        int column = table.Column(member.name);
        if (column < 0) {
            DataNode at =
                DataNode::Scalar("", std::make_shared<const std::string>(table.file), table.headerLine);
            context.Fail(at, fmt::format("the sheet has no column '{}'", member.name));
        }
        list.clear();
        list.resize(table.rows.size());
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            auto index = context.Index(row);
            DataNode cell = CellNode(table, row, static_cast<std::size_t>(column), !IsCellScalar<Element>);
            if constexpr (std::is_same_v<Element, bool>) {
                list[row] = ReadBool(cell, context);
            } else {
                Read(cell, list[row], context);
            }
        }
    });
    return table.rows.size();
}

}  // namespace engine::assets

namespace engine {

/// A field that holds a sheet's columns: data names the sheet (`upgrades: UpgradesConfig_Upgrades`
/// reads `sheets/UpgradesConfig_Upgrades.csv`), and `Columns` is a described record of lists, one per
/// column used, named after the columns. Row i of the sheet is element i of every list.
template <typename Columns>
struct Sheet {
    std::string name;
    Columns columns;
    std::size_t rows = 0;

    const Columns* operator->() const { return &columns; }
    const Columns& operator*() const { return columns; }
};

template <typename Columns>
void ReadAsset(const assets::DataNode& node, Sheet<Columns>& sheet, assets::ReadContext& context) {
    sheet.name = std::string(assets::ReadScalarText(node, context, "a sheet name"));
    const assets::CsvTable& table = assets::FindSheet(node, sheet.name, context);
    sheet.rows = assets::ReadColumns(table, sheet.columns, context);
}

template <typename Columns>
assets::DataNode WriteAsset(const Sheet<Columns>& sheet) {
    return assets::DataNode::Scalar(sheet.name);
}

}  // namespace engine
