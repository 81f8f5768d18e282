/*
 * Checks the conversions between Maybe and nullable values, sequences and other types, and the
 * ways to combine several Maybe values. Counted sequences and call counters show how much of the
 * input was read and whether a fallback was called, which the results alone would not reveal. The
 * small class hierarchy below supplies casts that succeed and casts that fail.
 */
#include "core/Functional/MaybeCompositions.h"
#include "core/Functional/MaybeConvertions.h"

#include "core/FakeObject.h"
#include "core/Functional/CountedSequence.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

namespace {

using core::Maybe;
using core::Nothing;
using core::ToMaybe;
using namespace core::MaybeConvertions;
using namespace core::MaybeCompositions;

// The virtual destructor makes Base polymorphic, so the real type behind a Base pointer can be
// found at run time. Derived and Other are siblings, so an object of one is never a valid cast to
// the other.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

TEST(MaybeConvertions, ToNullableAndBack) {
    EXPECT_EQ(ToNullable(Maybe<int>()), std::nullopt);
    EXPECT_EQ(ToNullable(ToMaybe(7)), std::optional<int>(7));
    EXPECT_EQ(ToMaybe(ToNullable(ToMaybe(7))), ToMaybe(7));
}

TEST(MaybeConvertions, ToEnumerableYieldsTheValueAtEveryEnumeration) {
    auto once = ToEnumerable(ToMaybe(5));
    // The second pass shows that the sequence starts again from the beginning and is not used up
    // by the first.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int> values;
        for (int value : once) values.push_back(value);
        EXPECT_EQ(values, std::vector<int>{5});
    }
    auto none = ReturnList(Maybe<int>());
    EXPECT_EQ(none.begin(), none.end());
}

TEST(MaybeConvertions, ToMaybeFromListReadsOnlyTheFirst) {
    int reads = 0;
    int item = 0;
    // A null first element gives Nothing even though a usable one follows. The search does not
    // skip ahead, as the single read confirms.
    EXPECT_EQ(ToMaybeFromList(core::testing::Counted<int*>({nullptr, &item}, reads)), Nothing);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(ToMaybeFromList(std::vector<int>{}), Nothing);
    EXPECT_EQ(ToMaybeFromList(std::vector<int>{4, 5}), ToMaybe(4));
}

TEST(MaybeConvertions, CastKeepsValuesOfTheAskedType) {
    Derived derived;
    Other other;
    EXPECT_EQ(Cast<Derived>(ToMaybe<Base*>(&derived)), ToMaybe(&derived));
    EXPECT_EQ(Cast<Derived>(ToMaybe<Base*>(&other)), Nothing);
    // An upcast works through the same function as the downcasts above it.
    EXPECT_EQ(Cast<Base>(ToMaybe(&derived)), ToMaybe<Base*>(&derived));
    EXPECT_EQ(Cast<Derived>(Maybe<Base*>()), Nothing);
    auto shared = std::make_shared<Derived>();
    EXPECT_TRUE(Cast<Derived>(ToMaybe(std::shared_ptr<Base>(shared))).HasValue());
    core::testing::FakeObject object;
    EXPECT_TRUE(Cast<core::testing::FakeObject>(ToMaybe(engine::Handle<engine::Object>(object))).HasValue());
}

TEST(MaybeConvertions, MaybeCastTurnsABadCastIntoNothing) {
    Derived derived;
    EXPECT_EQ(MaybeCast<Derived>(static_cast<Base*>(&derived)), ToMaybe(&derived));
    EXPECT_EQ(MaybeCast<Other>(static_cast<Base*>(&derived)), Nothing);
    // The std::any must hold exactly the asked type. The text "three" is not converted, so it
    // gives Nothing.
    EXPECT_EQ(MaybeCast<int>(std::any(3)), ToMaybe(3));
    EXPECT_EQ(MaybeCast<int>(std::any(std::string("three"))), Nothing);
}

TEST(MaybeCompositions, OrPicksTheFirstPresent) {
    int calls = 0;
    auto second = [&] {
        ++calls;
        return ToMaybe(2);
    };
    // The alternative is passed as a callable and runs only when the first value is empty, so the
    // counter stays at 0 here and reaches 1 below.
    EXPECT_EQ(Or(ToMaybe(1), second), ToMaybe(1));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Or(Maybe<int>(), second), ToMaybe(2));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Or(Maybe<int>(), ToMaybe(3)), ToMaybe(3));
    EXPECT_EQ(Or(Maybe<int>(), 4), ToMaybe(4));
    EXPECT_EQ(Or(Maybe<Base*>(), nullptr), Nothing);
}

TEST(MaybeCompositions, ComposeAndCollapse) {
    // The result is the second value, and only when both are present; an empty value on either
    // side gives Nothing.
    EXPECT_EQ(Compose(ToMaybe(1), Maybe<std::string>()), Nothing);
    EXPECT_EQ(Compose(Maybe<int>(), ToMaybe(std::string("b"))), Nothing);
    EXPECT_EQ(Compose(ToMaybe(1), ToMaybe(std::string("b"))), ToMaybe(std::string("b")));
    EXPECT_EQ(Collapse(ToMaybe(Maybe<int>())), Nothing);
    EXPECT_EQ(Collapse(ToMaybe(ToMaybe(6))), ToMaybe(6));
}

TEST(MaybeCompositions, FlattenWalksTheChainOfParents) {
    // "x" leads to "y", whose parent is the empty text, which parentOf turns into Nothing to end
    // the walk. A name that is not in the map would make at() throw.
    std::map<std::string, std::string> parents{{"x", "y"}, {"y", ""}};
    auto parentOf = [&](const std::string& name) {
        const std::string& parent = parents.at(name);
        return parent.empty() ? Maybe<std::string>() : ToMaybe(parent);
    };
    EXPECT_EQ(Flatten(ToMaybe(std::string("x")), parentOf), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(Flatten(Maybe<std::string>(), parentOf).empty());
    // The selector maps each visited name, so "x" and "y" give their lengths, 1 and 1.
    auto sizes =
        FlattenSelect(ToMaybe(std::string("x")), parentOf, [](const std::string& s) { return s.size(); });
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1}));

    // The overload with an accumulator appends to the caller's vector and returns that same
    // vector. An empty start must leave its earlier content alone.
    std::vector<std::string> acc{"kept"};
    auto& same = Flatten(Maybe<std::string>(), parentOf, acc, [](const std::string& s) { return s; });
    EXPECT_EQ(&same, &acc);
    EXPECT_EQ(acc, std::vector<std::string>{"kept"});
}

}  // namespace
