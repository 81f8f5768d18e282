/*
 * Turns parsed data nodes into C++ values and a few values back into text, and keeps the tables
 * that map type names to classes. The scalar readers return a value or throw an AssetError through
 * ReadContext, which adds the file, the line and the path of the field being read. The header's
 * templates choose a reader by member type and pass that type's limits along. Record and component
 * types register in function-local tables; polymorphic reads, writes and SetFields then look them
 * up by name or by type_index.
 */
#include "engine/assets/Reflect.h"

#include "engine/assets/Registry.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine::assets {

AssetError::AssetError(std::string file, int line, std::string field, std::string message)
    : std::runtime_error(fmt::format("{}:{}: {}{}{}", file.empty() ? "<data>" : file, line, field,
                                     field.empty() ? "" : ": ", message)),
      _file(std::move(file)),
      _line(line),
      _field(std::move(field)),
      _message(std::move(message)) {}

// Base behaviour for contexts without a scene. No return follows because Fail is [[noreturn]]; an
// override has to supply the object.
GameObject& ReadContext::ResolveObject(const DataNode& path) {
    Fail(path, "a reference to a scene object can only be set in a scene or a template");
}

void ReadContext::Fail(const DataNode& at, std::string message) const {
    FailAt(at, at.line, std::move(message));
}

// Takes the line apart from the node so that ReadFields can point at an unknown key instead of the
// start of its map. The field path is built before the throw, since unwinding runs the Scope
// destructors that pop its segments.
void ReadContext::FailAt(const DataNode& file, int line, std::string message) const {
    throw AssetError(file.FileName(), line, FieldPath(), std::move(message));
}

std::string ReadContext::FieldPath() const {
    std::string path;
    for (const auto& segment : _fields) {
        // An index attaches without a dot: "speeds" then "[1]" gives "speeds[1]".
        if (!path.empty() && !segment.starts_with('[')) path += '.';
        path += segment;
    }
    return path;
}

std::string_view ShortName(std::string_view qualifiedName) {
    auto colon = qualifiedName.rfind("::");
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 2);
}

// The returned view borrows the node's text, so it must not outlive the node.
std::string_view ReadScalarText(const DataNode& node, ReadContext& context, std::string_view expected) {
    if (!node.IsScalar()) context.Fail(node, fmt::format("expected {}", expected));
    return node.scalar;
}

bool ReadBool(const DataNode& node, ReadContext& context) {
    std::string_view text = ReadScalarText(node, context, "true or false");
    if (text == "true") return true;
    if (text == "false") return false;
    context.Fail(node, fmt::format("expected true or false, not '{}'", text));
}

namespace {

template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    // std::from_chars takes no leading plus, so it is dropped first. The whole text must then be
    // consumed: "12px" stops at "p" and is refused. On overflow the result is false too, and
    // callers can't tell the two apart from it.
    if (text.starts_with('+')) text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

long long ReadSigned(const DataNode& node, ReadContext& context, long long min, long long max) {
    std::string_view text = ReadScalarText(node, context, "a whole number");
    long long value = 0;
    if (!ParseWhole(text, value)) {
        // This second parse only picks the message. 9223372036854775808 overflows long long but
        // fits unsigned, so it is reported as out of range rather than as not a number.
        unsigned long long tooBig = 0;
        if (ParseWhole(text, tooBig))
            context.Fail(node, fmt::format("{} is out of range ({} to {})", text, min, max));
        context.Fail(node, fmt::format("expected a whole number, not '{}'", text));
    }
    // Read casts the result to the member's type, and this check keeps that cast lossless: an
    // 8-bit signed member passes -128 to 127, so 200 stops here.
    if (value < min || value > max)
        context.Fail(node, fmt::format("{} is out of range ({} to {})", text, min, max));
    return value;
}

unsigned long long ReadUnsigned(const DataNode& node, ReadContext& context, unsigned long long max) {
    std::string_view text = ReadScalarText(node, context, "a whole number");
    unsigned long long value = 0;
    // An unsigned parse rejects a minus sign outright, so "-5" is parsed as signed first to report
    // a range fault.
    if (text.starts_with('-')) {
        long long negative = 0;
        if (ParseWhole(text, negative))
            context.Fail(node, fmt::format("{} is out of range (0 to {})", text, max));
    }
    if (!ParseWhole(text, value)) context.Fail(node, fmt::format("expected a whole number, not '{}'", text));
    if (value > max) context.Fail(node, fmt::format("{} is out of range (0 to {})", text, max));
    return value;
}

double ReadDouble(const DataNode& node, ReadContext& context) {
    std::string_view text = ReadScalarText(node, context, "a number");
    std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars accepts "inf" and "nan", hence the finite check; "1e999" already fails with a
    // range error.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        !std::isfinite(value))
        context.Fail(node, fmt::format("expected a number, not '{}'", text));
    return value;
}

std::string ReadString(const DataNode& node, ReadContext& context) {
    // A key with no value gives an empty string instead of an error.
    if (node.IsNull()) return {};
    return std::string(ReadScalarText(node, context, "a text"));
}

// Callers index node.items up to the size right after this, so the count must match exactly.
void ExpectSequence(const DataNode& node, ReadContext& context, std::size_t size) {
    if (!node.IsSequence() || node.Size() != size)
        context.Fail(node, fmt::format("expected a list of {} numbers", size));
}

Color ReadColor(const DataNode& node, ReadContext& context) {
    if (node.IsSequence() && (node.Size() == 3 || node.Size() == 4)) {
        // Alpha stays 1 when only three numbers are given. List channels are taken as they are,
        // neither scaled nor clamped.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < node.Size(); ++i) {
            auto scope = context.Index(i);
            channels[i] = static_cast<float>(ReadDouble(node.items[i], context));
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    constexpr std::string_view expected = "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or a list of 3 or 4 numbers";
    if (!node.IsScalar()) context.Fail(node, std::string(expected));
    std::string_view text = node.scalar;
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        context.Fail(node, fmt::format("expected {}, not '{}'", expected, text));
    float channels[4] = {1, 1, 1, 1};
    // Two hex digits per channel, after the '#'. Seven characters give three rounds and nine give
    // four; in "#FF8000" the second round reads "80", which is 128 / 255, about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        auto digits = text.substr(1 + i * 2, 2);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
        if (error != std::errc() || end != digits.data() + 2)
            context.Fail(node, fmt::format("expected {}, not '{}'", expected, text));
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::string FormatDouble(double value) {
    // The shortest text that reads back as the same number.
    char buffer[64];
    // The shortest form of a double is far below 64 characters, so the conversion can't run out of
    // room.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

DataNode WriteColor(const Color& color) {
    auto channel = [](float value) {
        // Clamping keeps each channel to two digits: 1.5 becomes FF, and 0.5 gives 127.5, rounded
        // to 80. A colour read from a list may therefore come back slightly different.
        return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    std::string text =
        fmt::format("#{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
    if (color.a != 1.0f) text += fmt::format("{:02X}", channel(color.a));
    DataNode node = DataNode::Scalar(std::move(text));
    node.quoted = true;
    return node;
}

// Registries. They are filled during static initialisation, from every source that registers a
// class, and only read after that; a function-local table makes the order of those sources safe.

namespace {

// The names are string views with no guaranteed terminator, so the lengths are passed explicitly.
[[noreturn]] void DuplicateRegistration(std::string_view what, std::string_view name) {
    // A programming fault found at start-up, before the log exists.
    std::fprintf(stderr, "%.*s '%.*s' is registered twice\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

std::map<std::type_index, std::vector<RecordType>>& RecordTypes() {
    static std::map<std::type_index, std::vector<RecordType>> types;
    return types;
}

// byName owns the entries and byType holds only the name, so a lookup by type takes two steps.
// std::less<> allows searching with a string_view without building a string.
struct ComponentTable {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::map<std::type_index, std::string> byType;
};
ComponentTable& Components() {
    static ComponentTable table;
    return table;
}

}  // namespace

void RegisterRecordType(std::type_index base, RecordType type) {
    auto& list = RecordTypes()[base];
    // Names need to be unique only under one base; two bases may each have a type of the same
    // name.
    for (const auto& known : list)
        if (known.name == type.name) DuplicateRegistration("record type", type.name);
    list.push_back(std::move(type));
}

// The pointer leads into a vector, and a later registration under the same base may move its
// elements.
const RecordType* FindRecordType(std::type_index base, std::string_view name) {
    auto found = RecordTypes().find(base);
    if (found == RecordTypes().end()) return nullptr;
    for (const auto& type : found->second)
        if (type.name == name) return &type;
    return nullptr;
}

// Matches the exact class, so an object of an unregistered subclass isn't found under its
// registered parent. Write uses this to fill in the "type" key.
const RecordType* FindRecordTypeOf(std::type_index base, std::type_index type) {
    auto found = RecordTypes().find(base);
    if (found == RecordTypes().end()) return nullptr;
    for (const auto& known : found->second)
        if (known.type == type) return &known;
    return nullptr;
}

std::string RecordTypeNames(std::type_index base) {
    auto found = RecordTypes().find(base);
    if (found == RecordTypes().end() || found->second.empty()) return "no type is registered";
    std::vector<std::string> names;
    for (const auto& type : found->second) names.push_back(type.name);
    // Registration order depends on static initialisation, so sorting keeps the error text stable.
    std::sort(names.begin(), names.end());
    return fmt::format("one of {}", fmt::join(names, ", "));
}

void RegisterComponentType(ComponentType type) {
    auto& table = Components();
    if (table.byName.contains(type.name)) DuplicateRegistration("component", type.name);
    // Must run before the move below, which empties type. emplace keeps an existing entry, so a
    // class registered under two names is found by type under the first.
    table.byType.emplace(type.type, type.name);
    std::string name = type.name;
    table.byName.emplace(std::move(name), std::move(type));
}

const ComponentType* FindComponentType(std::string_view name) {
    auto& table = Components();
    auto found = table.byName.find(name);
    return found == table.byName.end() ? nullptr : &found->second;
}

const ComponentType* FindComponentType(std::type_index type) {
    auto& table = Components();
    auto found = table.byType.find(type);
    return found == table.byType.end() ? nullptr : FindComponentType(found->second);
}

std::vector<std::string> ComponentTypeNames() {
    std::vector<std::string> names;
    // The map is ordered by name, so the result is already sorted.
    for (const auto& [name, type] : Components().byName) names.push_back(name);
    return names;
}

// Finds the reader from the object's run-time class, so callers need only a Component reference.
// Fields absent from the node are left to that reader.
void SetFields(Component& component, const DataNode& fields, ReadContext& context) {
    const ComponentType* type = FindComponentType(typeid(component));
    if (!type) context.Fail(fields, fmt::format("{} is not a registered component", component.DebugName()));
    type->read(fields, component, context);
}

}  // namespace engine::assets
