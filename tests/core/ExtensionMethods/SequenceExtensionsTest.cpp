#include "core/ExtensionMethods/SequenceExtensions.h"

#include "core/Functional/CountedSequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace core::SequenceExtensions;
using core::testing::Counted;

template <typename R>
auto ToVector(const R& range) {
    std::vector<std::ranges::range_value_t<R>> out;
    for (const auto& x : range) out.push_back(x);
    return out;
}

TEST(SequenceExtensions, CombinePairsAsLongAsBothLast) {
    int reads1 = 0, reads2 = 0;
    auto pair = [](int n, const std::string& s) { return std::to_string(n) + s; };
    auto combined = Combine(Counted<int>({1, 2, 3}, reads1), Counted<std::string>({"a", "b"}, reads2), pair);
    EXPECT_EQ(reads1, 0);  // nothing is read at the call
    EXPECT_EQ(ToVector(combined), (std::vector<std::string>{"1a", "2b"}));
    EXPECT_EQ(reads1, 3);  // one past the last pair
    EXPECT_EQ(reads2, 2);

    reads1 = reads2 = 0;
    EXPECT_TRUE(
        ToVector(Combine(Counted<int>({1, 2}, reads1), Counted<std::string>({}, reads2), pair)).empty());
    EXPECT_EQ(reads1, 1);

    reads1 = reads2 = 0;
    EXPECT_EQ(
        ToVector(Combine(Counted<int>({1}, reads1), Counted<std::string>({"a", "b"}, reads2), pair)).size(),
        1u);
    EXPECT_EQ(reads2, 1);  // the longer second source is not read past the last pair
}

TEST(SequenceExtensions, AMissingFunctionFailsAtTheFirstStep) {
    std::vector<int> numbers{1, 2};
    auto combined = Combine(numbers, numbers, std::function<int(int, int)>());
    try {
        (void)combined.begin();
        FAIL() << "the first step must fail";
    } catch (const core::MissingArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "func");
    }
    auto done = Do(numbers, std::function<void(int)>());
    EXPECT_THROW((void)done.begin(), core::MissingArgumentError);
    auto generated = Generate(std::function<int*()>());
    EXPECT_THROW((void)generated.begin(), core::MissingArgumentError);
}

TEST(SequenceExtensions, DistinctKeepsTheFirstOfEachKey) {
    std::vector<std::string> words{"a1", "b1", "a2"};
    EXPECT_EQ(ToVector(Distinct(words, [](const std::string& w) { return w[0]; })),
              (std::vector<std::string>{"a1", "b1"}));
}

TEST(SequenceExtensions, TakeUntilStopsBeforeTheEndCondition) {
    std::vector<int> numbers{1, 2, 3, 4};
    EXPECT_EQ(ToVector(TakeUntil(numbers, [](int x) { return x == 3; })), (std::vector<int>{1, 2}));
    EXPECT_EQ(ToVector(TakeUntil(numbers, [](int) { return false; })), numbers);
    EXPECT_TRUE(ToVector(TakeUntil(numbers, [](int) { return true; })).empty());
    int reads = 0;
    (void)ToVector(TakeUntil(Counted<int>({1, 2, 3, 4}, reads), [](int x) { return x == 2; }));
    EXPECT_EQ(reads, 2);
}

TEST(SequenceExtensions, DoRunsItsActionWhenTheElementIsReached) {
    std::vector<int> seen;
    auto logged = Do(std::vector<int>{1, 2, 3}, [&](int x) { seen.push_back(x); });
    EXPECT_TRUE(seen.empty());
    auto it = logged.begin();
    EXPECT_EQ(seen, std::vector<int>{1});
    ++it;
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    int actions = 0;
    EXPECT_EQ(ToVector(DoWhile(
                           std::vector<int>{1, 2}, [&](int) { ++actions; }, [] { return false; }))
                  .size(),
              2u);
    EXPECT_EQ(actions, 2);

    int budget = 3;  // the action uses up a budget that the condition reads
    actions = 0;
    (void)ToVector(DoWhile(
        std::vector<int>{7}, [&](int) { ++actions, --budget; }, [&] { return budget > 0; }));
    EXPECT_EQ(actions, 3);
}

TEST(SequenceExtensions, ShuffleDrawsANewOrderEachEnumeration) {
    std::mt19937_64 random(3);
    EXPECT_TRUE(ToVector(Shuffle(std::vector<int>{}, random)).empty());
    std::vector<int> numbers(20);
    std::iota(numbers.begin(), numbers.end(), 0);
    auto shuffled = Shuffle(numbers, random);
    auto first = ToVector(shuffled), second = ToVector(shuffled);
    EXPECT_NE(first, second);
    std::ranges::sort(first);
    EXPECT_EQ(first, numbers);
}

TEST(SequenceExtensions, ShuffleReplaysFromTheSameSeed) {
    std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8};
    std::mt19937_64 a(11), b(11);
    EXPECT_EQ(ToVector(Shuffle(numbers, a)), ToVector(Shuffle(numbers, b)));
}

TEST(SequenceExtensions, GenerateCallsUntilNothingComesBack) {
    std::vector<std::optional<std::string>> answers{"a", "b", std::nullopt};
    int calls = 0;
    auto texts = Generate([&] { return answers[calls++]; });
    EXPECT_EQ(ToVector(texts), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(calls, 3);

    int item = 0, pointerCalls = 0;
    auto pointers = Generate([&]() -> int* { return pointerCalls++ < 2 ? &item : nullptr; });
    EXPECT_EQ(ToVector(pointers).size(), 2u);
}

TEST(SequenceExtensions, FromEnumeratorGoesOnWhereTheLastEnumerationStopped) {
    std::vector<int> numbers{1, 2, 3, 4};
    auto at = numbers.begin();
    auto rest = FromEnumerator(at, numbers.end());
    for (int x : rest)
        if (x == 2) break;
    EXPECT_EQ(ToVector(rest), (std::vector<int>{3, 4}));
    EXPECT_TRUE(ToVector(rest).empty());
}

TEST(SequenceExtensions, SingleRepeatsAValue) {
    EXPECT_EQ(ToVector(Single(std::string("v"))), std::vector<std::string>{"v"});
    EXPECT_TRUE(ToVector(Single(5, 0)).empty());
    EXPECT_EQ(ToVector(Single(5, 3)), (std::vector<int>{5, 5, 5}));
    EXPECT_THROW(Single(5, -1), std::out_of_range);
}

struct Resource {
    int disposed = 0;
    void Dispose() { ++disposed; }
};

TEST(SequenceExtensions, UseDisposableDisposesOnceItIsPassed) {
    Resource resource;
    auto used = UseDisposable(&resource);
    EXPECT_EQ(ToVector(used), std::vector<Resource*>{&resource});
    EXPECT_EQ(resource.disposed, 1);
    { auto unstarted = used; }  // never enumerated
    EXPECT_EQ(resource.disposed, 1);
    {
        auto it = used.begin();  // released after its first step
        EXPECT_EQ(*it, &resource);
    }
    EXPECT_EQ(resource.disposed, 2);
    EXPECT_EQ(ToVector(UseDisposable(static_cast<Resource*>(nullptr))), std::vector<Resource*>{nullptr});
}

TEST(SequenceExtensions, EagerOperations) {
    std::vector<int> source{3, 1, 2};
    EXPECT_EQ(Sort(source, [](int a, int b) { return a - b; }), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Sort(source, std::greater<>()), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(source, (std::vector<int>{3, 1, 2}));

    EXPECT_EQ(ToListString(std::vector<int>{}), "[]");
    EXPECT_EQ(ToListString(std::vector<int>{7}), "[7]");
    EXPECT_EQ(ToListString(std::vector<std::string>{"x", "y"}), "[x],[y]");
    EXPECT_THROW(ToListString(std::vector<const int*>{nullptr}), std::invalid_argument);

    int calls = 0;
    std::vector<int> empty;
    EXPECT_EQ(&IfAny(empty, [&] { ++calls; }), &empty);
    EXPECT_EQ(calls, 0);
    int reads = 0;
    auto counted = Counted<int>({1, 2, 3}, reads);
    IfAny(counted, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reads, 1);
}

TEST(SequenceExtensions, AFailureInsideReachesTheReader) {
    auto failing = Do(std::vector<int>{1, 2}, [](int x) {
        if (x == 2) throw std::runtime_error("bad element");
    });
    auto it = failing.begin();
    EXPECT_EQ(*it, 1);
    EXPECT_THROW(++it, std::runtime_error);
}

TEST(SequenceExtensions, AnEnumerationKeepsATemporarySourceAlive) {
    static_assert(std::ranges::view<core::Sequence<int>> && std::ranges::input_range<core::Sequence<int>>);
    auto it = TakeUntil(std::vector<std::string>{"one", "two", "three"}, [](const std::string& s) {
                  return s == "three";
              }).begin();  // the sequence itself is gone after this line; the enumeration is not
    EXPECT_EQ(*it, "one");
    ++it;
    EXPECT_EQ(*it, "two");
    ++it;
    EXPECT_TRUE(it == std::default_sentinel);
}

}  // namespace
