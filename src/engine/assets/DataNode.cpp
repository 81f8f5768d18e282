/*
 * Turns YAML text into a tree of DataNode values that know their file and line, lets callers look
 * up and edit maps, and writes trees back as text. Parsing first rejects or normalizes characters
 * the parser would misread, then copies its result node by node, so nothing of the YAML library
 * stays in the tree. All nodes of one parse share a single file name string. In a map, `keys`,
 * `keyLines` and `items` are parallel, and every edit has to keep them the same length and order.
 */
#include "engine/assets/DataNode.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine::assets {

DataNode DataNode::Scalar(std::string text, std::shared_ptr<const std::string> file, int line) {
    DataNode node;
    node.kind = Kind::Scalar;
    node.scalar = std::move(text);
    node.file = std::move(file);
    node.line = line;
    return node;
}

DataNode DataNode::Map(std::shared_ptr<const std::string> file, int line) {
    DataNode node;
    node.kind = Kind::Map;
    node.file = std::move(file);
    node.line = line;
    return node;
}

// A linear search in file order. The pointer leads into `items`, so adding or removing a key can
// leave it dangling.
const DataNode* DataNode::Find(std::string_view key) const {
    if (kind != Kind::Map) return nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return &items[i];
    return nullptr;
}

DataNode* DataNode::Find(std::string_view key) {
    // The cast is sound because this overload runs on a node that is not const.
    return const_cast<DataNode*>(static_cast<const DataNode*>(this)->Find(key));
}

int DataNode::KeyLine(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return keyLines[i];
    return line;
}

void DataNode::Set(std::string key, DataNode value, int keyLine) {
    // An empty node becomes a map with its first key, so a default-made DataNode can be filled
    // directly.
    if (kind == Kind::Null) kind = Kind::Map;
    // Must be read before `value` is moved from below.
    if (keyLine == 0) keyLine = value.line;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            // A replaced key keeps its place in the order; a new one goes to the end.
            items[i] = std::move(value);
            keyLines[i] = keyLine;
            return;
        }
    }
    keys.push_back(std::move(key));
    keyLines.push_back(keyLine);
    items.push_back(std::move(value));
}

bool DataNode::Remove(std::string_view key) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            // The same index goes from all three lists, or later keys would pair with the wrong
            // values.
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
            keyLines.erase(keyLines.begin() + static_cast<std::ptrdiff_t>(i));
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

const std::string& DataNode::FileName() const {
    // Gives nodes without a file something lasting to return a reference to.
    static const std::string none;
    return file ? *file : none;
}

namespace {

int LineOf(const YAML::Node& node, int lineOffset, int fallback) {
    int line = node.Mark().line;
    return line < 0 ? fallback : line + lineOffset;
}

DataNode Convert(const YAML::Node& node, const std::shared_ptr<const std::string>& file, int lineOffset,
                 int parentLine) {
    DataNode out;
    out.file = file;
    out.line = LineOf(node, lineOffset, parentLine);
    switch (node.Type()) {
        case YAML::NodeType::Undefined:
        case YAML::NodeType::Null:
            // `kind` is Null from the start, so there is nothing to set.
            break;
        case YAML::NodeType::Scalar:
            out.kind = DataNode::Kind::Scalar;
            out.scalar = node.Scalar();
            // The parser tags scalars that are not plain with "!", and this is what tells a quoted
            // "~" from a null.
            out.quoted = node.Tag() == "!";
            break;
        case YAML::NodeType::Sequence:
            out.kind = DataNode::Kind::Sequence;
            for (const auto& item : node) out.items.push_back(Convert(item, file, lineOffset, out.line));
            break;
        case YAML::NodeType::Map:
            out.kind = DataNode::Kind::Map;
            for (const auto& entry : node) {
                int keyLine = LineOf(entry.first, lineOffset, out.line);
                if (!entry.first.IsScalar()) throw AssetError(*file, keyLine, "", "a key must be a name");
                std::string key = entry.first.Scalar();
                // The parser keeps both entries of a repeated key, so the repeat is caught here
                // and reported at the second one's line.
                if (out.Find(key)) throw AssetError(*file, keyLine, key, "given twice");
                out.keys.push_back(std::move(key));
                out.keyLines.push_back(keyLine);
                // The key's line is the fallback for a value that has no position of its own.
                out.items.push_back(Convert(entry.second, file, lineOffset, keyLine));
            }
            break;
    }
    return out;
}

void Emit(YAML::Emitter& out, const DataNode& node) {
    switch (node.kind) {
        case DataNode::Kind::Null:
            out << YAML::Null;
            break;
        case DataNode::Kind::Scalar:
            // Applies to the next value written only. It keeps a string such as "~" from being
            // read back as null.
            if (node.quoted) out << YAML::DoubleQuoted;
            out << node.scalar;
            break;
        case DataNode::Kind::Sequence:
            out << YAML::BeginSeq;
            for (const auto& item : node.items) Emit(out, item);
            out << YAML::EndSeq;
            break;
        case DataNode::Kind::Map:
            out << YAML::BeginMap;
            for (std::size_t i = 0; i < node.keys.size(); ++i) {
                out << YAML::Key << node.keys[i] << YAML::Value;
                Emit(out, node.items[i]);
            }
            out << YAML::EndMap;
            break;
    }
}

}  // namespace

DataNode ParseYaml(std::string_view text, std::string file, int firstLine) {
    auto name = std::make_shared<const std::string>(std::move(file));
    // YAML allows no NUL byte; the parser would quietly end the text there.
    if (auto nul = text.find('\0'); nul != std::string_view::npos) {
        const auto line = static_cast<int>(std::count(text.begin(), text.begin() + nul, '\n')) + firstLine;
        throw AssetError(*name, line, "", "the text holds a NUL byte, which YAML does not allow");
    }
    // YAML counts a carriage return, alone or before a line feed, as one line break; the parser
    // takes a lone one for text, so every break becomes a line feed first.
    std::string normalized;
    normalized.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A carriage return before a line feed is dropped and the line feed is copied on the next
        // turn; any other becomes a line feed. "a\r\nb\rc" turns into "a\nb\nc", so line numbers
        // still match the file.
        if (text[i] != '\r') {
            normalized += text[i];
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            normalized += '\n';
        }
    }
    try {
        YAML::Node root = YAML::Load(normalized);
        // `firstLine` serves twice: as the offset added to the parser's lines and as the fallback
        // for a root without a position, such as that of empty text.
        return Convert(root, name, firstLine, firstLine);
    } catch (const YAML::Exception& error) {
        // Catches just the parser's errors; an AssetError from Convert already has its line and
        // passes through.
        throw AssetError(*name, error.mark.line < 0 ? firstLine : error.mark.line + firstLine, "", error.msg);
    }
}

DataNode ParseYamlFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // No line is known for a file that did not open, hence 0.
    if (!in) throw AssetError(path, 0, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseYaml(text.str(), path);
}

std::string ToYaml(const DataNode& node) {
    YAML::Emitter out;
    Emit(out, node);
    // The emitter does not end its text with a line break, so one is added.
    return std::string(out.c_str(), out.size()) + "\n";
}

}  // namespace engine::assets
