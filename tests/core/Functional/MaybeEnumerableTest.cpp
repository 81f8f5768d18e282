/*
 * Checks the queries over sequences that yield or contain Maybe values, and at the end the queries
 * on a single Maybe. Much of it concerns when work happens: counted reads and recorded predicate
 * calls tell searches that stop early from full scans, and lazy results from copies made at the
 * call. Null pointers and destroyed engine objects appear as elements to show that they count as
 * absent.
 */
#include "core/Functional/MaybeEnumerable.h"
#include "core/Functional/MaybeQuery.h"

#include "core/FakeObject.h"
#include "core/Functional/CountedSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::Maybe;
using core::Nothing;
using core::ToMaybe;
using namespace core::MaybeEnumerable;

// Enumerates the range once and copies its elements, so a lazy result does its work here and not
// where it was created.
template <typename R>
auto ToVector(const R& range) {
    std::vector<std::ranges::range_value_t<R>> out;
    for (const auto& x : range) out.push_back(x);
    return out;
}

auto IsEven = [](int x) { return x % 2 == 0; };
auto IsOdd = [](int x) { return x % 2 != 0; };

TEST(MaybeEnumerable, SearchesReadOnlyWhatTheyNeed) {
    int reads = 0;
    int item = 1;
    // The null head decides the answer at once: the valid pointer after it is not read.
    EXPECT_EQ(FirstMaybe(core::testing::Counted<int*>({nullptr, &item}, reads)), Nothing);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(FirstMaybe(std::vector<int>{}), Nothing);
    EXPECT_EQ(FirstMaybe(std::vector<int>{1, 2, 3, 4}, IsEven), ToMaybe(2));

    // The last two fields are the expected result and the number of elements read to reach it.
    struct Case {
        std::vector<int> items;
        bool oddOnly;
        Maybe<int> single;
        int reads;
    };
    // With {5, 6, 7} the second match already rules out a single one, so reading stops at 2. With
    // {1, 2, 3} and odd numbers only, the second match is the last element, so all 3 are read.
    for (const auto& [items, oddOnly, single, expectedReads] :
         {Case{{5}, false, ToMaybe(5), 1}, Case{{5, 6, 7}, false, Nothing, 2}, Case{{}, false, Nothing, 0},
          Case{{1, 2, 3}, true, Nothing, 3}}) {
        reads = 0;
        // Neither lambda captures anything, so the conditional can convert both to one function
        // pointer type.
        EXPECT_EQ(SingleMaybe(
                      core::testing::Counted(items, reads), oddOnly ? IsOdd : [](int) { return true; }),
                  single);
        EXPECT_EQ(reads, expectedReads);
    }
    EXPECT_EQ(SingleMaybe(std::vector<int>{1, 2, 3}, IsEven), ToMaybe(2));

    // A null in last place gives Nothing; the search does not fall back to the element before it.
    EXPECT_EQ(LastMaybe(std::vector<int*>{&item, nullptr}), Nothing);
    EXPECT_EQ(LastMaybe(std::vector<int>{1, 2, 3, 4}, IsOdd), ToMaybe(3));

    // The pointer is not null, but the engine calls the object gone, so it counts as absent.
    core::testing::FakeObject gone;
    gone.Destroy();
    EXPECT_EQ(FirstMaybe(std::vector<core::testing::FakeObject*>{&gone}), Nothing);
}

TEST(MaybeEnumerable, ReadsValuesOutOfOptionalValues) {
    std::vector<Maybe<int>> mixed{ToMaybe(1), Nothing, ToMaybe(3)};
    EXPECT_EQ(ToVector(WhereValueExist(mixed)), (std::vector<int>{1, 3}));
    EXPECT_EQ(ToVector(SelectWhereValueExist(mixed, [](int x) { return x * 10; })),
              (std::vector<int>{10, 30}));
    // Select keeps one result for each element, so the gap stays in place, whereas the two queries
    // above drop it.
    EXPECT_EQ(ToVector(Select(mixed, [](int x) { return x + 1; })),
              (std::vector<Maybe<int>>{ToMaybe(2), Nothing, ToMaybe(4)}));
    EXPECT_TRUE(AnyNothing(mixed));
    EXPECT_FALSE(AnyNothing(std::vector<Maybe<int>>{}));

    // One missing value makes the whole result empty.
    EXPECT_FALSE(WholeSequenceOfValues(mixed).HasValue());
    auto whole = WholeSequenceOfValues(std::vector<Maybe<int>>{ToMaybe(1), ToMaybe(2)});
    ASSERT_TRUE(whole.HasValue());
    EXPECT_EQ(ToVector(whole.Value()), (std::vector<int>{1, 2}));
    // An empty source has no missing value, so the result is present and holds an empty sequence.
    auto empty = WholeSequenceOfValues(std::vector<Maybe<int>>{});
    ASSERT_TRUE(empty.HasValue());
    EXPECT_TRUE(ToVector(empty.Value()).empty());

    // The copy is taken at the call: later changes do not reach the result.
    std::vector<Maybe<int>> source{ToMaybe(1)};
    auto copied = WholeSequenceOfValues(source);
    source.push_back(ToMaybe(2));
    EXPECT_EQ(ToVector(copied.Value()), std::vector<int>{1});

    EXPECT_EQ(ToVector(FromMaybe(Maybe<std::vector<int>>())), std::vector<int>{});
}

TEST(MaybeEnumerable, LazyResultsReadTheSourceAtEachEnumeration) {
    std::vector<Maybe<int>> source{ToMaybe(1)};
    // The result refers to the source and does not copy it, so the element added afterwards is
    // seen when ToVector enumerates.
    auto values = WhereValueExist(source);
    source.push_back(ToMaybe(2));
    EXPECT_EQ(ToVector(values), (std::vector<int>{1, 2}));
}

TEST(MaybeEnumerable, WhereAllStopsAtTheFirstUnknownAnswer) {
    std::vector<int> asked;
    // Builds a predicate that records each element it is asked about and, on request, has no
    // answer for 2. The returned lambda outlives this call, so it copies the flag, while the
    // record belongs to the test.
    auto oddOrUnknown = [&](bool unknownTwo) {
        return [&asked, unknownTwo](int x) -> Maybe<bool> {
            asked.push_back(x);
            if (unknownTwo && x == 2) return Nothing;
            return ToMaybe(x % 2 != 0);
        };
    };
    EXPECT_EQ(WhereAll(std::vector<int>{1, 2, 3}, oddOrUnknown(false)), ToMaybe(std::vector<int>{1, 3}));
    asked.clear();
    // The missing answer for 2 settles the result, so 3 is never asked about.
    EXPECT_EQ(WhereAll(std::vector<int>{1, 2, 3}, oddOrUnknown(true)), Nothing);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));

    // Where is lazy and treats a missing answer as a no: creating it asks nothing, and each
    // enumeration asks about all three elements again.
    asked.clear();
    auto where = Where(std::vector<int>{1, 2, 3}, oddOrUnknown(true));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ToVector(where), (std::vector<int>{1, 3}));
    EXPECT_EQ(ToVector(where), (std::vector<int>{1, 3}));
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(MaybeEnumerable, UnionKeepsEachElementOnce) {
    // Duplicates inside one source are removed too, not just those shared by both sides.
    EXPECT_EQ(ToVector(Union(std::vector<int>{1, 1, 2}, ToMaybe(2))), (std::vector<int>{1, 2}));
    EXPECT_EQ(ToVector(Union(Maybe<int>(), std::vector<int>{3, 3})), std::vector<int>{3});
    EXPECT_EQ(ToVector(Union(ToMaybe(5), std::vector<Maybe<int>>{Nothing, ToMaybe(5)})), std::vector<int>{5});
    // NaN differs from itself under ==, so plain comparison would keep both and give 3 elements. A
    // size of 2 shows that they count as the same.
    EXPECT_EQ(ToVector(Union(std::vector<double>{NAN, 1.0}, ToMaybe(double(NAN)))).size(), 2u);
}

TEST(MaybeQuery, MapsFiltersAndChains) {
    using namespace core::MaybeQuery;
    int calls = 0;
    EXPECT_EQ(Select(ToMaybe(2), [](int x) { return x * 3; }), ToMaybe(6));
    EXPECT_EQ(Select(ToMaybe(2), [](int) { return static_cast<int*>(nullptr); }), Nothing);
    core::testing::FakeObject gone;
    gone.Destroy();
    EXPECT_TRUE(Select(ToMaybe(1), [&](int) { return &gone; }).HasValue());  // no engine test here

    EXPECT_EQ(SelectOrElse(
                  ToMaybe(2), [](int x) { return x; }, [&] { return ++calls; }),
              2);
    EXPECT_EQ(calls, 0);
    // The fallback raises the counter from 0 to 1 and returns it, so the result also proves that
    // it ran once.
    EXPECT_EQ(SelectOrElse(
                  Maybe<int>(), [](int x) { return x; }, [&] { return ++calls; }),
              1);

    EXPECT_EQ(Where(ToMaybe(3), IsOdd), ToMaybe(3));
    EXPECT_EQ(Where(ToMaybe(2), IsOdd), Nothing);
    // An empty value never reaches the predicate, which would otherwise raise the counter to 2.
    EXPECT_EQ(Where(Maybe<int>(), [&](int) { return ++calls > 0; }), Nothing);
    EXPECT_EQ(calls, 1);

    auto half = [](int x) { return x % 2 == 0 ? ToMaybe(x / 2) : Maybe<int>(); };
    EXPECT_EQ(SelectMany(ToMaybe(8), half), ToMaybe(4));
    EXPECT_EQ(SelectMany(ToMaybe(3), half), Nothing);
    // The combining function gets the original and the intermediate value: 8 and its half 4 give
    // 12. A null result from it gives Nothing, as in the next check.
    EXPECT_EQ(SelectMaybe(ToMaybe(8), half, [](int x, int y) { return x + y; }), ToMaybe(12));
    EXPECT_EQ(SelectMany(ToMaybe(8), half, [](int, int) { return static_cast<int*>(nullptr); }), Nothing);
    EXPECT_EQ(SelectMany(Maybe<int>(), half, [](int x, int y) { return x + y; }), Nothing);
}

}  // namespace
