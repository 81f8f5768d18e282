/*
 * Checks the small helpers around Maybe: conditions, fallbacks, side effects, lookups, queues and
 * function wrappers. Counters in the callbacks prove which branch ran and how often, since a
 * needless call could leave the result unchanged. Several tests run the same checks on a present
 * and an empty value, so that both branches are covered.
 */
#include "core/Functional/MaybeHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <stdexcept>
#include <string>

namespace {

using core::Maybe;
using core::Nothing;
using core::ToMaybe;
using namespace core::MaybeBoolean;
using namespace core::MaybeSomethingNothingHelpers;
using namespace core::MaybeReturns;
using namespace core::MaybeSideEffects;

// Has no content, as the tests only need pointers to it, null or not.
struct Item {};

TEST(MaybeBoolean, ThenCallsOnlyWhenTheConditionHolds) {
    int calls = 0;
    auto make = [&] {
        ++calls;
        return 5;
    };
    EXPECT_EQ(Then(true, make), ToMaybe(5));
    EXPECT_EQ(Then(false, make), Nothing);
    EXPECT_EQ(calls, 1);
    // The condition holds, but a null result still gives Nothing.
    EXPECT_EQ(Then(true, [] { return static_cast<Item*>(nullptr); }), Nothing);
    EXPECT_EQ(Then(true, std::string("x")), ToMaybe(std::string("x")));
    EXPECT_EQ(Then(false, 3), Nothing);
}

TEST(MaybeBoolean, DoWhenTrueRunsElseForEmptyAndFalse) {
    // The numbers are expected call counts: fn and otherwise for the form with two callbacks,
    // fnAlone for the form with one. False and empty take the same branch.
    struct Case {
        Maybe<bool> m;
        int fn, otherwise, fnAlone;
    };
    for (const auto& [m, fn, otherwise, fnAlone] :
         {Case{ToMaybe(true), 1, 0, 1}, Case{ToMaybe(false), 0, 1, 0}, Case{Nothing, 0, 1, 0}}) {
        SCOPED_TRACE(m.ToString());
        int fnCalls = 0, elseCalls = 0, aloneCalls = 0;
        DoWhenTrue(
            m, [&] { ++fnCalls; }, [&] { ++elseCalls; });
        DoWhenTrue(m, [&] { ++aloneCalls; });
        EXPECT_EQ(fnCalls, fn);
        EXPECT_EQ(elseCalls, otherwise);
        EXPECT_EQ(aloneCalls, fnAlone);
    }
}

TEST(MaybeSomethingNothing, TestsPresenceAndMakesTypedEmptyValues) {
    for (const Maybe<int>& m : {ToMaybe(1), Maybe<int>()}) {
        // Exactly one of the two tests holds for each value.
        EXPECT_NE(IsSomething(m), IsNothing(m));
        EXPECT_EQ(IsSomething(m), m.HasValue());
    }
    // The argument serves only to fix the element type; its value is dropped, whether it is a
    // Maybe or a plain value.
    Maybe<int> empty = NothingOf(ToMaybe(3));
    EXPECT_FALSE(empty.HasValue());
    Maybe<std::string> emptyText = NothingOf(std::string("unused"));
    EXPECT_FALSE(emptyText.HasValue());
}

TEST(MaybeReturns, FallsBackOnlyWhenEmpty) {
    int calls = 0;
    auto fallback = [&] {
        ++calls;
        return 9;
    };
    EXPECT_EQ(OrElse(ToMaybe(1), fallback), 1);
    EXPECT_EQ(OrElse(Maybe<int>(), fallback), 9);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OrElse(Maybe<int>(), 4), 4);
    EXPECT_EQ(OrElseDefault(Maybe<bool>()), false);
    EXPECT_EQ(OrElseDefault(Maybe<Item*>()), nullptr);

    // A callable that returns an exception is a fallback too: for an empty value OrElse throws
    // what it returns.
    auto error = [&] {
        ++calls;
        return std::runtime_error("no stage");
    };
    EXPECT_EQ(OrElse(ToMaybe(2), error), 2);
    // Still 1 from the fallback above, so no error object was made for the present value.
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(OrElse(Maybe<int>(), error), std::runtime_error);

    EXPECT_EQ(ReturnToString(Maybe<bool>(), "none"), "none");
    // A present false is written as its own text; the fallback text is for empty values only.
    EXPECT_EQ(ReturnToString(ToMaybe(false), "none"), "False");
}

TEST(MaybeSideEffects, RunByPresenceAndHandTheValueOn) {
    for (const Maybe<int>& m : {ToMaybe(3), Maybe<int>()}) {
        int seen = 0, absent = 0;
        EXPECT_EQ(Do(m, [&](int v) { seen += v; }), m);
        EXPECT_EQ(Match(
                      m, [&](int v) { seen += v; }, [&] { ++absent; }),
                  m);
        EXPECT_EQ(DoWhenAbsent(m, [&] { ++absent; }), m);
        // For 3, Do and Match each add the value, giving 6. For the empty value, Match and
        // DoWhenAbsent each call their absent callback, giving 2.
        EXPECT_EQ(seen, m.HasValue() ? 6 : 0);
        EXPECT_EQ(absent, m.HasValue() ? 0 : 2);
    }
}

TEST(MaybeDictionary, LookupTreatsAStoredNullAsMissing) {
    Item item;
    std::map<std::string, Item*> items{{"a", &item}, {"null", nullptr}};
    EXPECT_EQ(core::MaybeDictionary::Lookup(items, "a"), ToMaybe(&item));
    EXPECT_EQ(core::MaybeDictionary::Lookup(items, "null"), Nothing);
    EXPECT_EQ(core::MaybeDictionary::Lookup(items, "absent"), Nothing);
    // A lookup must not insert the missing key, as the map's own index operator would.
    EXPECT_EQ(items.size(), 2u);
}

TEST(MaybeQueue, DequeueMaybeRemovesANullHead) {
    Item item;
    std::queue<Item*> queue;
    EXPECT_EQ(core::MaybeQueue::DequeueMaybe(queue), Nothing);
    queue.push(nullptr);
    queue.push(&item);
    // The null head gives Nothing but is still removed, so the size falls from 2 to 1 and the next
    // call reaches the real item. A null left in place would block the queue.
    EXPECT_EQ(core::MaybeQueue::DequeueMaybe(queue), Nothing);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(core::MaybeQueue::DequeueMaybe(queue), ToMaybe(&item));
    EXPECT_TRUE(queue.empty());
}

TEST(MaybeFunctionalWrappers, WrapAndCatcherGiveOptionalResults) {
    // The wrapped function reports failure with an empty optional, which the wrapper turns into
    // Nothing. It returns the text's length, so "abc" gives 3.
    auto parse = core::MaybeFunctionalWrappers::Wrap<std::string, int>(
        [](const std::string& text) -> std::optional<int> {
            if (text.empty()) return std::nullopt;
            return static_cast<int>(text.size());
        });
    EXPECT_EQ(parse("abc"), ToMaybe(3));
    EXPECT_EQ(parse(""), Nothing);

    // Only the named exception type becomes Nothing. A runtime_error is not an invalid_argument,
    // so the call with 0 lets it through to the caller.
    auto checked = core::MaybeFunctionalWrappers::Catcher<std::invalid_argument>([](int v) {
        if (v < 0) throw std::invalid_argument("negative");
        if (v == 0) throw std::runtime_error("zero");
        return v * 2;
    });
    EXPECT_EQ(checked(2), ToMaybe(4));
    EXPECT_EQ(checked(-1), Nothing);
    EXPECT_THROW(checked(0), std::runtime_error);
    // An error derived from the caught kind is caught too.
    auto derived = core::MaybeFunctionalWrappers::Catcher<std::logic_error>(
        [](int) -> int { throw std::invalid_argument("derived"); });
    EXPECT_EQ(derived(1), Nothing);
}

}  // namespace
