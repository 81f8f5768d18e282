/*
 * Checks Maybe itself: presence, access, equality, hashing, text and nesting, and then which
 * inputs ToMaybe treats as absent. A recurring point is that a present default such as false or 0
 * differs from an empty value, in equality and, for false, in the hash as well. The last tests
 * involve engine objects, where a pointer can be non-null and still count as absent because its
 * object was destroyed.
 */
#include "core/Functional/Maybe.h"

#include "core/FakeObject.h"
#include "core/Formatting/NumberFormat.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_set>

namespace {

using core::Maybe;
using core::Nothing;
using core::ToMaybe;

struct Plain {};  // no equality of its own: compared by address, as pointers

TEST(Maybe, NothingIsEmptyAndSaysSo) {
    Maybe<std::string> empty = Nothing;
    EXPECT_FALSE(empty.HasValue());
    EXPECT_EQ(empty.ToString(), "<Nothing>");
    EXPECT_EQ(empty, Maybe<std::string>());
    // The error is caught by hand so that its message can be checked as well as its type.
    try {
        (void)empty.Value();
        FAIL() << "reading an empty value must throw";
    } catch (const core::InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "value is not present");
    }
    EXPECT_EQ(Maybe<Plain*>().GetHashCode(), 0);
    EXPECT_EQ(Maybe<bool>().GetHashCode(), 0);
    EXPECT_EQ(Maybe<double>().GetHashCode(), 0);
}

TEST(Maybe, APresentDefaultIsNotEmpty) {
    EXPECT_NE(ToMaybe(false), Maybe<bool>());
    EXPECT_EQ(ToMaybe(false).GetHashCode(), 1);
    EXPECT_NE(ToMaybe(0.0), Maybe<double>());
    // The expected hashes fit the element's hash times 397, xor 1. False gives 0 xor 1 = 1, which
    // keeps it apart from the 0 of an empty value, and true gives 397 xor 1 = 396.
    EXPECT_EQ(ToMaybe(true).GetHashCode(), 396);
    EXPECT_EQ(ToMaybe(true).ToString(), "True");
    EXPECT_EQ(ToMaybe(0).Value(), 0);
}

TEST(Maybe, ComparesElements) {
    EXPECT_TRUE(ToMaybe(7) == ToMaybe(7));
    EXPECT_FALSE(ToMaybe(7) != ToMaybe(7));
    EXPECT_EQ(ToMaybe(7).GetHashCode(), ToMaybe(7).GetHashCode());
    EXPECT_NE(ToMaybe(7), ToMaybe(8));
    // Unlike ==, element comparison treats NaN as equal to itself.
    EXPECT_EQ(ToMaybe(std::nan("")), ToMaybe(std::nan("")));
    EXPECT_EQ(ToMaybe(0.0), ToMaybe(-0.0));
    // The two zeros compare equal though their bits differ, so their hashes must match too, or
    // hashed containers would hold both.
    EXPECT_EQ(ToMaybe(0.0).GetHashCode(), ToMaybe(-0.0).GetHashCode());

    Plain a, b;
    EXPECT_EQ(ToMaybe(&a), ToMaybe(&a));
    EXPECT_NE(ToMaybe(&a), ToMaybe(&b));

    // The two 1s merge and so do the two empty values, which leaves 2 entries.
    std::unordered_set<Maybe<int>> set{ToMaybe(1), ToMaybe(1), Nothing, Maybe<int>()};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Maybe, UntypedEqualityNeedsTheSameElementType) {
    EXPECT_TRUE(ToMaybe(7).Equals(ToMaybe(7)));
    EXPECT_FALSE(ToMaybe(7).Equals(7));
    EXPECT_FALSE(ToMaybe(7).Equals(nullptr));
    // The element types int and long differ, so equal numbers are not enough, and neither is being
    // empty on both sides.
    EXPECT_FALSE(ToMaybe(7).Equals(ToMaybe(7L)));
    EXPECT_FALSE(Maybe<int>().Equals(Maybe<long>()));
}

TEST(Maybe, WritesTheElementsText) {
    core::ScopedCulture culture("en-US");
    EXPECT_EQ(ToMaybe(1.5).ToString(), "1.5");
    EXPECT_EQ(ToMaybe(std::string("coins")).ToString(), "coins");
    core::testing::FakeObject object("Engine");
    // A pointer to an engine object is written as the object's debug name, not as an address.
    EXPECT_EQ(ToMaybe(&object).ToString(), "Engine");
}

TEST(Maybe, NestedValuesFlatten) {
    // The outer value is present and holds an empty one, so it differs from an empty outer value
    // although its text is the inner "<Nothing>".
    Maybe<Maybe<int>> outerOfEmpty = ToMaybe(Maybe<int>());
    EXPECT_TRUE(outerOfEmpty.HasValue());
    EXPECT_EQ(outerOfEmpty.ToString(), "<Nothing>");
    EXPECT_NE(outerOfEmpty, Maybe<Maybe<int>>());
    // Assigning to the inner type removes one level; an empty level on either side ends up as
    // Nothing.
    Maybe<int> flat = outerOfEmpty;
    EXPECT_EQ(flat, Nothing);

    Maybe<int> inner = Maybe<Maybe<int>>(ToMaybe(ToMaybe(4)));
    EXPECT_EQ(inner, ToMaybe(4));
    Maybe<int> fromEmpty = Maybe<Maybe<int>>();
    EXPECT_FALSE(fromEmpty.HasValue());

    // The hash rule applies once for each level: the inner true gives 396, which the outer level
    // multiplies and mixes again.
    EXPECT_EQ(ToMaybe(ToMaybe(true)).GetHashCode(), (396 * 397) ^ 1);
    Maybe<Maybe<Maybe<int>>> deep = ToMaybe(ToMaybe(ToMaybe(9)));
    // Each conversion removes one level, so three levels take two steps to reach the number.
    Maybe<Maybe<int>> oneLess = deep;
    Maybe<int> flatDeep = oneLess;
    EXPECT_EQ(flatDeep.Value(), 9);
}

TEST(MaybeConvertions, ToMaybeLeavesOutNullsAndDestroyedObjects) {
    EXPECT_FALSE(ToMaybe(static_cast<Plain*>(nullptr)).HasValue());
    EXPECT_FALSE(ToMaybe(std::shared_ptr<Plain>()).HasValue());
    EXPECT_FALSE(ToMaybe(std::optional<int>()).HasValue());
    EXPECT_EQ(ToMaybe(std::optional<int>(3)), ToMaybe(3));
    // Zero and NaN are ordinary values here; only nulls, empty optionals and dead objects are left
    // out.
    EXPECT_TRUE(ToMaybe(0).HasValue());
    EXPECT_TRUE(ToMaybe(std::nan("")).HasValue());

    core::testing::FakeObject live, gone;
    gone.Destroy();
    EXPECT_TRUE(ToMaybe(&live).HasValue());
    // The object is still in memory and its address is not null, so a plain null test would call
    // it present.
    EXPECT_FALSE(ToMaybe(&gone).HasValue());
    EXPECT_TRUE(ToMaybe(engine::Handle<core::testing::FakeObject>(live)).HasValue());
    EXPECT_FALSE(ToMaybe(engine::Handle<core::testing::FakeObject>(gone)).HasValue());
    EXPECT_FALSE(ToMaybe(engine::Handle<core::testing::FakeObject>()).HasValue());
}

TEST(MaybeConvertions, ToMaybeAsksTheEngineAboutComponents) {
    engine::World world(std::make_shared<engine::SimulatedWallClock>(0), 1);
    engine::GameObject& object = world.CreateScene("Test").CreateObject("Button");
    struct Tab : engine::Component {};
    Tab& tab = object.AddComponent<Tab>();
    EXPECT_EQ(ToMaybe(&tab).Value(), &tab);
    // The same holds for a component in a real world: after Destroy, both the pointer and a handle
    // made from it count as absent.
    tab.Destroy();
    EXPECT_FALSE(ToMaybe(&tab).HasValue());
    EXPECT_FALSE(ToMaybe(engine::Handle<Tab>(&tab)).HasValue());
}

}  // namespace
