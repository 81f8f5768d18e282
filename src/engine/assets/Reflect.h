#pragma once

// How data files map onto C++ members.
//
// A record describes its members with Boost.Describe and is then read from (and written to) a map
// whose keys are the members' names:
//
//     struct StageConfig {
//         int stage = 1;
//         std::vector<double> speeds;
//         std::optional<engine::Color> tint;
//     };
//     BOOST_DESCRIBE_STRUCT(StageConfig, (), (stage, speeds, tint))
//
// Classes with private members (components such as a popup with `_playButton`) put
// `BOOST_DESCRIBE_CLASS(Name, (Bases...), (), (), (_playButton, ...))` inside the class. Members of
// described bases are fields too; undescribed bases (such as `engine::Component`) are skipped.
//
// Field types: bool, integers (range-checked), float and double, std::string, enumerations by
// enumerator name (BOOST_DESCRIBE_ENUM), glm vectors as lists, engine::Color, std::vector,
// std::map (string, integer or enumeration keys), std::optional, nested described records,
// polymorphic records in std::unique_ptr / std::shared_ptr (a `type:` key names the registered
// class, see Registry.h), and references to scene objects: `engine::Handle<T>`, `T*` (a component
// or GameObject) and `engine::Transform*`, written as a path of object names within the scene or
// template. A field left out keeps its initialiser.
//
// A record with `OnAfterDeserialize()` has it called once its fields are read, and one with
// `OnBeforeSerialize()` has it called before it is written. A type with its own format provides
// `ReadAsset(const DataNode&, T&, ReadContext&)` and `WriteAsset(const T&)` found by argument-
// dependent lookup.

#include "engine/assets/DataNode.h"
#include "engine/base/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>
#include <boost/core/demangle.hpp>
#include <boost/describe/bases.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <glm/vector_relational.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {
class Assets;
}

namespace engine::assets {

/// What reading needs besides the node: the asset catalogue (for sheets and templates), where
/// references resolve, and the field being read, for error messages.
class ReadContext {
public:
    explicit ReadContext(Assets* assets = nullptr) : _assets(assets) {}
    virtual ~ReadContext() = default;
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    /// The catalogue, or null when reading stands alone.
    Assets* Catalogue() const { return _assets; }

    /// The object that a reference path names. Outside a scene or template there is none, and
    /// this fails.
    virtual GameObject& ResolveObject(const DataNode& path);

    /// Throws the one `AssetError` for a fault at `at` in the current field.
    [[noreturn]] void Fail(const DataNode& at, std::string message) const;
    [[noreturn]] void FailAt(const DataNode& file, int line, std::string message) const;

    /// "components.WinPopup._levelText", "upgrades[2].cost".
    std::string FieldPath() const;

    /// Names the field being read until it goes out of scope.
    class Scope {
    public:
        Scope(ReadContext& context, std::string segment) : _context(context) {
            _context._fields.push_back(std::move(segment));
        }
        ~Scope() { _context._fields.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _context;
    };
    Scope Field(std::string_view name) { return Scope(*this, std::string(name)); }
    Scope Index(std::size_t index) { return Scope(*this, fmt::format("[{}]", index)); }

private:
    Assets* _assets;
    std::vector<std::string> _fields;
};

/// A readable name of a C++ type for messages: "game::WinPopup".
template <typename T>
std::string TypeName() {
    return boost::core::demangle(typeid(T).name());
}
/// The part after the last "::": the name a registered class goes by in data files.
std::string_view ShortName(std::string_view qualifiedName);

// Scalars, in the source.
std::string_view ReadScalarText(const DataNode& node, ReadContext& context, std::string_view expected);
bool ReadBool(const DataNode& node, ReadContext& context);
long long ReadSigned(const DataNode& node, ReadContext& context, long long min, long long max);
unsigned long long ReadUnsigned(const DataNode& node, ReadContext& context, unsigned long long max);
double ReadDouble(const DataNode& node, ReadContext& context);
std::string ReadString(const DataNode& node, ReadContext& context);
Color ReadColor(const DataNode& node, ReadContext& context);
void ExpectSequence(const DataNode& node, ReadContext& context, std::size_t size);
std::string FormatDouble(double value);
DataNode WriteColor(const Color& color);

// Polymorphic records: classes registered under a base, known by name.
struct RecordType {
    std::string name;
    std::type_index type;
    void* (*create)();  // a new object, as a pointer to the base
    void (*read)(const DataNode& node, void* base, ReadContext& context);
    DataNode (*write)(void* base);
};
void RegisterRecordType(std::type_index base, RecordType type);
const RecordType* FindRecordType(std::type_index base, std::string_view name);
const RecordType* FindRecordTypeOf(std::type_index base, std::type_index type);
std::string RecordTypeNames(std::type_index base);

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsUniquePtr : std::false_type {};
template <typename T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsHandle : std::false_type {};
template <typename T>
struct IsHandle<Handle<T>> : std::true_type {};
template <typename T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, typename T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

template <typename T>
constexpr bool IsDescribed =
    boost::describe::has_describe_members<T>::value || boost::describe::has_describe_bases<T>::value;

template <typename T>
concept HasReadAsset = requires(const DataNode& node, T& value, ReadContext& context) {
    ReadAsset(node, value, context);
};
template <typename T>
concept HasWriteAsset = requires(const T& value) {
    { WriteAsset(value) } -> std::same_as<DataNode>;
};

}  // namespace detail

/// Calls `visit(descriptor)` for every described member of T, those of described bases first.
template <typename T, typename Visit>
void ForEachMember(Visit&& visit) {
    namespace describe = boost::describe;
    if constexpr (describe::has_describe_bases<T>::value) {
        boost::mp11::mp_for_each<describe::describe_bases<T, describe::mod_any_access>>([&](auto base) {
            using Base = typename decltype(base)::type;
            if constexpr (detail::IsDescribed<Base>) ForEachMember<Base>(visit);
        });
    }
    if constexpr (describe::has_describe_members<T>::value)
        boost::mp11::mp_for_each<describe::describe_members<T, describe::mod_any_access>>(visit);
}

template <typename T>
void Read(const DataNode& node, T& value, ReadContext& context);
template <typename T>
DataNode Write(T& value);

/// Reads the map `node` into the described members of `value`, then calls its
/// `OnAfterDeserialize`. `skipKey` is a key that is not a field (the `type:` of a polymorphic
/// record).
template <typename T>
void ReadFields(const DataNode& node, T& value, ReadContext& context, std::string_view skipKey = {}) {
    if (!node.IsNull() && !node.IsMap())
        context.Fail(node, fmt::format("expected the fields of {}", TypeName<T>()));
    for (std::size_t i = 0; i < node.keys.size(); ++i) {
        const std::string& key = node.keys[i];
        if (key == skipKey) continue;
        bool found = false;
        ForEachMember<T>([&](auto member) {
            if (found || key != member.name) return;
            found = true;
            auto scope = context.Field(member.name);
            Read(node.items[i], value.*member.pointer, context);
        });
        if (!found) {
            auto scope = context.Field(key);
            context.FailAt(node, node.keyLines.at(i),
                           fmt::format("{} has no field '{}'", TypeName<T>(), key));
        }
    }
    if constexpr (requires { value.OnAfterDeserialize(); }) value.OnAfterDeserialize();
}

/// Writes the described members of `value` as a map, after calling its `OnBeforeSerialize`.
template <typename T>
DataNode WriteFields(T& value) {
    if constexpr (requires { value.OnBeforeSerialize(); }) value.OnBeforeSerialize();
    DataNode map = DataNode::Map();
    ForEachMember<T>([&](auto member) { map.Set(member.name, Write(value.*member.pointer)); });
    return map;
}

template <typename E>
void ReadEnum(const DataNode& node, E& value, ReadContext& context) {
    std::string_view text = ReadScalarText(node, context, "a name");
    bool found = false;
    std::string names;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto enumerator) {
        if (!found && text == enumerator.name) {
            value = enumerator.value;
            found = true;
        }
        names += names.empty() ? "" : ", ";
        names += enumerator.name;
    });
    if (!found) context.Fail(node, fmt::format("'{}' is no {} (one of {})", text, TypeName<E>(), names));
}

template <typename E>
std::string EnumName(E value) {
    std::string name;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto enumerator) {
        if (name.empty() && value == enumerator.value) name = enumerator.name;
    });
    if (name.empty()) name = std::to_string(static_cast<long long>(value));
    return name;
}

template <typename T>
void ReadReference(const DataNode& node, T*& target, ReadContext& context) {
    if (node.IsNull()) {
        target = nullptr;
        return;
    }
    GameObject& object = context.ResolveObject(node);
    if constexpr (std::is_same_v<T, GameObject>) {
        target = &object;
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
        target = &object.Transform();
    } else {
        target = object.GetComponent<T>();
        if (!target) context.Fail(node, fmt::format("'{}' has no {}", node.scalar, TypeName<T>()));
    }
}

template <typename Base>
void ReadPolymorphic(const DataNode& node, std::unique_ptr<Base>& value, ReadContext& context) {
    static_assert(std::has_virtual_destructor_v<Base>, "a polymorphic record needs a virtual destructor");
    const DataNode* typeNode = node.IsMap() ? node.Find("type") : nullptr;
    if (!typeNode) {
        if constexpr (!std::is_abstract_v<Base> && std::is_default_constructible_v<Base>) {
            auto made = std::make_unique<Base>();
            ReadFields(node, *made, context, "type");
            value = std::move(made);
            return;
        } else {
            context.Fail(node, fmt::format("needs a 'type:' ({})", RecordTypeNames(typeid(Base))));
        }
    }
    std::string_view name = ReadScalarText(*typeNode, context, "a type name");
    const RecordType* type = FindRecordType(typeid(Base), name);
    if (!type)
        context.Fail(*typeNode, fmt::format("unknown type '{}' of {} ({})", name, TypeName<Base>(),
                                            RecordTypeNames(typeid(Base))));
    std::unique_ptr<Base> made(static_cast<Base*>(type->create()));
    type->read(node, made.get(), context);
    value = std::move(made);
}

template <typename T>
void Read(const DataNode& node, T& value, ReadContext& context) {
    if constexpr (detail::HasReadAsset<T>) {
        ReadAsset(node, value, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = ReadBool(node, context);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(boost::describe::has_describe_enumerators<T>::value,
                      "describe the enumeration with BOOST_DESCRIBE_ENUM");
        ReadEnum(node, value, context);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        value = static_cast<T>(
            ReadSigned(node, context, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadUnsigned(node, context, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(ReadDouble(node, context));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = ReadString(node, context);
    } else if constexpr (std::is_same_v<T, Color>) {
        value = ReadColor(node, context);
    } else if constexpr (detail::IsGlmVec<T>::value) {
        ExpectSequence(node, context, T::length());
        for (glm::length_t i = 0; i < T::length(); ++i) {
            auto scope = context.Index(static_cast<std::size_t>(i));
            Read(node.items[static_cast<std::size_t>(i)], value[i], context);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        value.clear();
        if (node.IsNull()) return;
        if (!node.IsSequence()) context.Fail(node, "expected a list");
        value.resize(node.Size());
        for (std::size_t i = 0; i < node.Size(); ++i) {
            auto scope = context.Index(i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                value[i] = ReadBool(node.items[i], context);
            } else {
                Read(node.items[i], value[i], context);
            }
        }
    } else if constexpr (detail::IsMap<T>::value) {
        value.clear();
        if (node.IsNull()) return;
        if (!node.IsMap()) context.Fail(node, "expected a map");
        for (std::size_t i = 0; i < node.Size(); ++i) {
            auto scope = context.Field(node.keys[i]);
            typename T::key_type key{};
            if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                key = node.keys[i];
            } else {
                Read(DataNode::Scalar(node.keys[i], node.file, node.keyLines.at(i)), key, context);
            }
            Read(node.items[i], value[std::move(key)], context);
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (node.IsNull()) {
            value.reset();
        } else {
            Read(node, value.emplace(), context);
        }
    } else if constexpr (detail::IsUniquePtr<T>::value || detail::IsSharedPtr<T>::value) {
        using Element = typename T::element_type;
        if (node.IsNull()) {
            value.reset();
            return;
        }
        std::unique_ptr<Element> made;
        if constexpr (std::is_polymorphic_v<Element>) {
            ReadPolymorphic(node, made, context);
        } else {
            made = std::make_unique<Element>();
            Read(node, *made, context);
        }
        value = std::move(made);
    } else if constexpr (detail::IsHandle<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        Target* target = nullptr;
        ReadReference(node, target, context);
        value = Handle<Target>(target);
    } else if constexpr (std::is_pointer_v<T>) {
        ReadReference(node, value, context);
    } else if constexpr (detail::IsDescribed<T>) {
        ReadFields(node, value, context);
    } else {
        static_assert(sizeof(T) == 0,
                      "this field type cannot be read from data; describe it or give it ReadAsset");
    }
}

/// Writes a value in the form `Read` takes back. References are written as null: they only have
/// a meaning inside the scene they were read in.
template <typename T>
DataNode Write(T& value) {
    if constexpr (detail::HasWriteAsset<T>) {
        return WriteAsset(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return DataNode::Scalar(value ? "true" : "false");
    } else if constexpr (std::is_enum_v<T>) {
        return DataNode::Scalar(EnumName(value));
    } else if constexpr (std::is_integral_v<T>) {
        return DataNode::Scalar(std::to_string(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return DataNode::Scalar(FormatDouble(static_cast<double>(value)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        DataNode node = DataNode::Scalar(value);
        node.quoted = true;
        return node;
    } else if constexpr (std::is_same_v<T, Color>) {
        return WriteColor(value);
    } else if constexpr (detail::IsGlmVec<T>::value) {
        DataNode list;
        list.kind = DataNode::Kind::Sequence;
        for (glm::length_t i = 0; i < T::length(); ++i) list.items.push_back(Write(value[i]));
        return list;
    } else if constexpr (detail::IsVector<T>::value) {
        DataNode list;
        list.kind = DataNode::Kind::Sequence;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool item = value[i];
                list.items.push_back(Write(item));
            } else {
                list.items.push_back(Write(value[i]));
            }
        }
        return list;
    } else if constexpr (detail::IsMap<T>::value) {
        DataNode map = DataNode::Map();
        for (auto& [key, item] : value) {
            auto keyCopy = key;
            map.Set(Write(keyCopy).scalar, Write(item));
        }
        return map;
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? Write(*value) : DataNode{};
    } else if constexpr (detail::IsUniquePtr<T>::value || detail::IsSharedPtr<T>::value) {
        using Element = typename T::element_type;
        if (!value) return DataNode{};
        if constexpr (std::is_polymorphic_v<Element>) {
            if (const RecordType* type = FindRecordTypeOf(typeid(Element), typeid(*value))) {
                DataNode node = DataNode::Map();
                node.Set("type", DataNode::Scalar(type->name));
                DataNode fields = type->write(value.get());
                for (std::size_t i = 0; i < fields.Size(); ++i) node.Set(fields.keys[i], fields.items[i]);
                return node;
            }
            if constexpr (detail::IsDescribed<Element>) return WriteFields(*value);
            return DataNode{};
        } else {
            return Write(*value);
        }
    } else if constexpr (detail::IsHandle<T>::value || std::is_pointer_v<T>) {
        return DataNode{};
    } else if constexpr (detail::IsDescribed<T>) {
        return WriteFields(value);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be written; describe it or give it WriteAsset");
    }
}

/// Reads a whole value from a parsed node; for tests and tools.
template <typename T>
T ReadAs(const DataNode& node, Assets* assets = nullptr) {
    ReadContext context(assets);
    T value{};
    Read(node, value, context);
    return value;
}

/// Registers `Derived` under `Base` by `name`, so that a `std::unique_ptr<Base>` field reads
/// `{type: name, ...}`. Use RAILHEAD_RECORD in the source that defines Derived.
template <typename Base, typename Derived>
bool RegisterRecord(std::string_view name) {
    static_assert(std::is_base_of_v<Base, Derived> && std::is_default_constructible_v<Derived>);
    RegisterRecordType(
        typeid(Base),
        RecordType{std::string(name), typeid(Derived),
                   [] { return static_cast<void*>(static_cast<Base*>(new Derived())); },
                   [](const DataNode& node, void* base, ReadContext& context) {
                       ReadFields(node, *static_cast<Derived*>(static_cast<Base*>(base)), context, "type");
                   },
                   [](void* base) { return WriteFields(*static_cast<Derived*>(static_cast<Base*>(base))); }});
    return true;
}

}  // namespace engine::assets

#define RAILHEAD_ASSETS_CONCAT_INNER(a, b) a##b
#define RAILHEAD_ASSETS_CONCAT(a, b) RAILHEAD_ASSETS_CONCAT_INNER(a, b)

/// Registers a polymorphic record class under its base, by its short class name:
/// `RAILHEAD_RECORD(game::Reward, game::CoinsReward)` lets data say `{type: CoinsReward, amount: 5}`.
#define RAILHEAD_RECORD(Base, Derived)                                                        \
    [[maybe_unused]] static const bool RAILHEAD_ASSETS_CONCAT(railheadRecord_, __COUNTER__) = \
        ::engine::assets::RegisterRecord<Base, Derived>(::engine::assets::ShortName(#Derived))
