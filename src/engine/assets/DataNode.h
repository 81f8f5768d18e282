#pragma once

// A parsed YAML value that remembers its file and line, and the error that names them.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

/// A faulty asset: what is wrong, and where (file, line and the field being read). Loading stops at
/// the first fault, so a broken file gives exactly one of these.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, int line, std::string field, std::string message);

    const std::string& File() const { return _file; }
    int Line() const { return _line; }
    const std::string& Field() const { return _field; }
    const std::string& Message() const { return _message; }

private:
    std::string _file;
    int _line;
    std::string _field;
    std::string _message;
};

/// One value of a data file, parsed: a scalar, a list or a map, with the file and line it came
/// from. Asset files are read into these once; the typed readers and the template merging work on
/// them, so no YAML type reaches a header. A map keeps its keys in file order.
struct DataNode {
    enum class Kind : unsigned char { Null, Scalar, Sequence, Map };

    Kind kind = Kind::Null;
    /// The text of a scalar, as written (quotes removed).
    std::string scalar;
    /// True when the scalar was quoted, so "~" or "" are strings and not null.
    bool quoted = false;
    /// Items of a list, or the values of a map.
    std::vector<DataNode> items;
    /// Keys of a map, one per item, and the lines they are on.
    std::vector<std::string> keys;
    std::vector<int> keyLines;
    std::shared_ptr<const std::string> file;
    int line = 0;  // 1-based; 0 when unknown
    /// The template instance that a reference written here resolves in: set while object trees
    /// are put together, 0 elsewhere (and in scene files, where paths start at the scene's roots).
    int origin = 0;

    static DataNode Scalar(std::string text, std::shared_ptr<const std::string> file = {}, int line = 0);
    static DataNode Map(std::shared_ptr<const std::string> file = {}, int line = 0);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsSequence() const { return kind == Kind::Sequence; }
    bool IsMap() const { return kind == Kind::Map; }
    std::size_t Size() const { return items.size(); }

    /// The value under `key` of a map, or null when there is none (or this is no map).
    const DataNode* Find(std::string_view key) const;
    DataNode* Find(std::string_view key);
    /// The line of `key` in a map, or this node's line.
    int KeyLine(std::string_view key) const;
    /// Replaces the value under `key`, or adds it at the end.
    void Set(std::string key, DataNode value, int keyLine = 0);
    /// Removes `key`; true when it was there.
    bool Remove(std::string_view key);

    const std::string& FileName() const;
};

/// Parses YAML text; `file` names it in errors. A syntax error is an `AssetError` with its line.
DataNode ParseYaml(std::string_view text, std::string file, int firstLine = 1);
/// Reads and parses a YAML file.
DataNode ParseYamlFile(const std::string& path);
/// Writes a node as YAML text.
std::string ToYaml(const DataNode& node);

}  // namespace engine::assets
