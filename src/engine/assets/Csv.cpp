/*
 * Turns CSV text into a table whose rows all have as many cells as the header, and hands single
 * cells on as data nodes so they can be read like YAML values. The text is cut into lines, blank
 * ones are dropped, and the first line left names the columns. Each stored row keeps its file
 * line, which later goes into the node made from a cell. Faults, the CSV parser's own included,
 * come out as AssetError with the file name.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/Sheet.h"

// The parser's header trips warnings of ours, some where its functions are inlined into this file,
// so they are off for the whole file. It reads lines on this thread only.
#define CSV_IO_NO_THREAD
#pragma GCC diagnostic ignored "-Wparentheses"
#pragma GCC diagnostic ignored "-Wstringop-truncation"
#include <csv.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace engine::assets {

int CsvTable::Column(std::string_view name) const {
    // Names match exactly, case included. While the header is being read this sees just the names
    // before the current one, which is how a repeat is found.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    return -1;
}

namespace {

using Trim = io::trim_chars<' ', '\t'>;
using Quote = io::double_quote_escape<',', '"'>;

std::vector<std::string> SplitLine(char* line) {
    std::vector<std::string> cells;
    while (line) {
        char* begin = nullptr;
        char* end = nullptr;
        // Ends the cell in place and moves `line` past the comma, or sets it to null after the
        // last cell. So "a,b," gives three cells, the last one empty.
        io::detail::chop_next_column<Quote>(line, begin, end);
        // Trimming comes before unquoting, so blanks outside the quotes go and blanks inside them
        // stay.
        Trim::trim(begin, end);
        Quote::unescape(begin, end);
        cells.emplace_back(begin, end);
    }
    return cells;
}

bool Blank(const char* line) {
    // Commas count as blank because spreadsheets save empty rows as ",,,". A cell holding "" in
    // quotes makes the row count.
    for (; *line; ++line)
        if (*line != ' ' && *line != '\t' && *line != ',') return false;
    return true;
}

}  // namespace

CsvTable ParseCsv(std::string_view text, std::string file) {
    CsvTable table;
    table.file = std::move(file);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);  // spreadsheets often start with a byte-order mark
    std::string copy(text);
    io::LineReader reader(table.file, copy.data(), copy.data() + copy.size());
    bool haveHeader = false;
    int line = 0;
    try {
        while (char* raw = reader.next_line()) {
            line = static_cast<int>(reader.get_file_line());
            if (Blank(raw)) continue;
            std::vector<std::string> cells = SplitLine(raw);
            if (!haveHeader) {
                haveHeader = true;
                table.headerLine = line;
                for (const auto& name : cells) {
                    if (name.empty()) throw AssetError(table.file, line, "", "a column has no name");
                    if (table.Column(name) >= 0)
                        throw AssetError(table.file, line, name, "this column name is given twice");
                    table.columns.push_back(name);
                }
                continue;
            }
            // With the header a,b,c the row "1,2" has two cells, so columns[2], "c", is named as
            // the first one missing.
            if (cells.size() < table.columns.size())
                throw AssetError(
                    table.file, line, table.columns[cells.size()],
                    fmt::format("the row has {} cells, the header {}", cells.size(), table.columns.size()));
            if (cells.size() > table.columns.size())
                throw AssetError(
                    table.file, line, "",
                    fmt::format("the row has {} cells, the header {}", cells.size(), table.columns.size()));
            // `rows` and `lines` grow together; CellNode uses one index for both.
            table.rows.push_back(std::move(cells));
            table.lines.push_back(line);
        }
    } catch (const io::error::base& error) {
        throw AssetError(table.file, line, "", error.what());
    }
    // Reached for empty text or blank lines alone. A header without rows is accepted and gives an
    // empty table.
    if (!haveHeader) throw AssetError(table.file, 1, "", "the sheet has no header row of column names");
    return table;
}

CsvTable ParseCsvFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path, 0, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseCsv(text.str(), path);
}

DataNode CellNode(const CsvTable& table, std::size_t row, std::size_t column, bool structured) {
    const std::string& text = table.rows.at(row).at(column);
    const int line = table.lines.at(row);
    // A structured cell is parsed as YAML of its own, with the row's line as its first line, so a
    // syntax error in it points into the sheet. Otherwise the text stays a plain scalar, even when
    // empty.
    if (structured) return ParseYaml(text, table.file, line);
    return DataNode::Scalar(text, std::make_shared<const std::string>(table.file), line);
}

const CsvTable& FindSheet(const DataNode& at, std::string_view name, ReadContext& context) {
    Assets* assets = context.Catalogue();
    if (!assets) context.Fail(at, "a sheet can only be read from an asset file");
    // Checked before loading so that the error points at the node naming the sheet.
    if (!assets->HasSheet(name)) context.Fail(at, fmt::format("no sheet '{}' (sheets/{}.csv)", name, name));
    return assets->Sheet(name);
}

}  // namespace engine::assets
