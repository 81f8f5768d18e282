#pragma once

// A dictionary that scene and asset files can hold.

#include <boost/describe/class.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace core {

/// A dictionary that scene and asset files can hold. The files store it as two parallel lists,
/// `keyData` and `valueData` (entry i of one belongs to entry i of the other); the asset layer
/// calls `OnBeforeSerialize()` before it writes them and `OnAfterDeserialize()` after it has read
/// them. In between, the dictionary is the truth: entries added at run time reach the lists at
/// the next store, and edits to the lists reach the dictionary at the next load.
///
/// A component keeps one as a described member, or derives its own type and names this one as
/// its described base (through an alias: the macro cannot take a name with commas):
///
///     using TransformMap = core::SerializableDictionary<std::string, engine::Handle<engine::Transform>>;
///     struct EndPoints : TransformMap {};
///     BOOST_DESCRIBE_STRUCT(EndPoints, (TransformMap), ())
///
/// Entries are stored in key order, so a file keeps the same order from one store to the next.
template <typename K, typename V>
class SerializableDictionary : public std::map<K, V> {
public:
    // The stored form. These names are part of the files.
    std::vector<K> keyData;
    std::vector<V> valueData;

    /// Writes the entries into the two lists, in key order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    /// Rebuilds the entries from the lists. The surplus of the longer list is ignored, and of a
    /// key listed twice the later value wins.
    void OnAfterDeserialize() {
        this->clear();
        std::size_t count = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < count; ++i) this->insert_or_assign(keyData[i], valueData[i]);
    }

    BOOST_DESCRIBE_CLASS(SerializableDictionary, (), (keyData, valueData), (), ())
};

}  // namespace core
