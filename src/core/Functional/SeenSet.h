#pragma once

// The set of elements already met, for the sequence operations that drop repeats.

#include "core/Functional/Maybe.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace core::detail {

template <typename T>
concept ElementHashable = std::same_as<T, bool> || std::is_floating_point_v<T> || IsMaybe<T> ||
    requires(const T& value) {
    std::hash<T>{}(value);
};

/// The elements met so far, compared by the element type's own equality (a NaN meets a NaN).
/// Hashed when the type can be hashed, else a list searched in order.
template <typename T>
class SeenSet {
public:
    /// Adds `value`; false when an equal one was already there.
    bool Add(const T& value) {
        if constexpr (ElementHashable<T>) {
            return _hashed.insert(value).second;
        } else {
            auto equal = [&](const T& seen) { return ElementEquals(seen, value); };
            if (std::any_of(_listed.begin(), _listed.end(), equal)) return false;
            _listed.push_back(value);
            return true;
        }
    }

private:
    struct Hash {
        std::size_t operator()(const T& value) const {
            if constexpr (ElementHashable<T>) return ElementHash(value);
            return 0;
        }
    };
    struct Equal {
        bool operator()(const T& a, const T& b) const { return ElementEquals(a, b); }
    };
    std::unordered_set<T, Hash, Equal> _hashed;
    std::vector<T> _listed;
};

}  // namespace core::detail
