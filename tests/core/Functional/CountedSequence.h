#pragma once

// A sequence that counts its reads, for testing laziness.

#include "core/Functional/Sequence.h"

#include <vector>

namespace core::testing {

/// A sequence over `items` that counts every element it hands out in `reads`.
template <typename T>
Sequence<T> Counted(std::vector<T> items, int& reads) {
    return core::detail::MakeLazy<T>(
        [](std::vector<T>& all, int* count) -> Generator<T> {
            for (const T& item : all) {
                ++*count;
                co_yield item;
            }
        },
        std::move(items), &reads);
}

}  // namespace core::testing
