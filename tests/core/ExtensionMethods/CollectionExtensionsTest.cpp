/*
 * Exercises small helper functions for ranges, collections, enums, casts, flags, texts and
 * folders, mostly at their edges: null, empty, duplicate or unknown input. The tests are
 * independent and call the helpers directly; the folder test alone touches the disk, in a
 * temporary directory it removes at the end.
 */
#include "core/ExtensionMethods/CollectionExtensions.h"
#include "core/ExtensionMethods/EnumExtensions.h"
#include "core/ExtensionMethods/FileExtensions.h"
#include "core/ExtensionMethods/ValueExtensions.h"

#include "core/Formatting/NumberFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

TEST(ComparableExtensions, IncludesTheLowerBoundAlways) {
    using namespace core::ComparableExtensions;
    EXPECT_TRUE(IsBetweenInclusive(5, 1, 5));
    // The two variants differ only at the upper bound: 5 in the range 1 to 5 is out here, while 1
    // is in for both.
    EXPECT_FALSE(IsBetweenExclusive(5, 1, 5));
    EXPECT_TRUE(IsBetweenExclusive(1, 1, 5));
    EXPECT_FALSE(IsBetweenInclusive(0, 1, 5));
    EXPECT_TRUE(IsBetweenInclusive(std::string("b"), std::string("a"), std::string("c")));
    // Every ordered comparison with NaN is false, so it lies in no range.
    EXPECT_FALSE(IsBetweenInclusive(double(NAN), 0.0, 1.0));
}

TEST(ListExtensions, EmptinessDeduplicationAndSafeDequeue) {
    using namespace core::ListExtensions;
    const std::vector<int>* missing = nullptr;
    std::vector<int> empty, one{1};
    EXPECT_TRUE(IsNullOrEmpty(missing));
    EXPECT_TRUE(IsNullOrEmpty(&empty));
    EXPECT_FALSE(IsNullOrEmpty(&one));
    std::map<int, int> map;
    EXPECT_TRUE(IsNullOrEmpty(map));
    map[1] = 2;
    EXPECT_FALSE(IsNullOrEmpty(&map));

    std::vector<std::string> fruit{"apple", "avocado", "banana"};
    // The key is the first letter, so "avocado" collides with "apple" and the earlier one stays.
    EXPECT_EQ(RemoveDuplicates(fruit, [](const std::string& s) { return s[0]; }),
              (std::vector<std::string>{"apple", "banana"}));
    // The source list keeps its three entries; the result is a separate list.
    EXPECT_EQ(fruit.size(), 3u);
    EXPECT_TRUE(RemoveDuplicates(std::vector<int>{}, [](int x) { return x; }).empty());

    std::queue<const char*> texts;
    EXPECT_EQ(DequeueOrNull(texts), nullptr);
    std::queue<int> numbers;
    // Numbers have no null, so an empty queue gives 0, which a caller cannot tell from a queued 0.
    EXPECT_EQ(DequeueOrNull(numbers), 0);
    EXPECT_EQ(DequeueOrNull(static_cast<std::queue<int>*>(nullptr)), 0);
    numbers.push(1);
    numbers.push(2);
    EXPECT_EQ(DequeueOrNull(numbers), 1);
    EXPECT_EQ(numbers.front(), 2);
}

TEST(DictionaryExtensions, AddsWithoutOrWithReplacing) {
    using namespace core::DictionaryExtensions;
    std::map<std::string, int> dict{{"a", 1}};
    EXPECT_FALSE(AddIfNotExists(dict, "a", 9));
    // A refused add leaves the old value, 1 and not 9.
    EXPECT_EQ(dict["a"], 1);
    EXPECT_TRUE(AddIfNotExists(dict, "b", 2));
    AddOrReplace(dict, "a", 7);
    EXPECT_EQ(dict["a"], 7);

    std::vector<std::pair<std::string, int>> pairs{{"c", 3}, {"c", 4}, {"d", 5}};
    // Adding stops at the first duplicate without rolling back: c=3 is in, c=4 throws, and d is
    // never reached.
    EXPECT_THROW(AddRange(dict, pairs), core::DuplicateKeyError);
    EXPECT_EQ(dict["c"], 3);
    EXPECT_EQ(dict.count("d"), 0u);

    std::vector<std::pair<std::string, std::vector<int>>> groups{{"odd", {1, 3}}, {"even", {2}}};
    auto grouped = ToDictionary(groups);
    EXPECT_EQ(grouped["odd"], (std::vector<int>{1, 3}));
    groups.push_back({"odd", {5}});
    // The second "odd" group is an error; its values are not merged into the first.
    EXPECT_THROW(ToDictionary(groups), core::DuplicateKeyError);
}

TEST(ArrayExtensions, WalksSortsAndWrites) {
    std::vector<int> numbers{2, 3, 1};
    int sum = 0;
    core::ArrayExtensions::ForEach(numbers, [&](int x) { sum += x; });
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(core::ArrayExtensions::Sort(numbers, std::less<>()), (std::vector<int>{1, 2, 3}));
    // Still in the original order, so the Sort above did not change its input.
    EXPECT_EQ(core::ArrayExtensions::ToListString(numbers), "[2],[3],[1]");
}

enum class Gem { None = 0, Ruby = 1, Emerald = 2 };
BOOST_DESCRIBE_ENUM(Gem, None, Ruby, Emerald)
enum class NoZero { First = 1, Second = 2 };
BOOST_DESCRIBE_ENUM(NoZero, First, Second)

TEST(EnumExtensions, ParsesMemberNamesOrGivesTheDefault) {
    using core::EnumExtensions::ToEnum;
    core::ScopedCulture culture("en-US");
    EXPECT_EQ(ToEnum<Gem>("Ruby"), Gem::Ruby);
    EXPECT_EQ(ToEnum<Gem>(" Emerald "), Gem::Emerald);
    // Case matters unless the second argument is true.
    EXPECT_EQ(ToEnum<Gem>("ruby"), Gem::None);
    EXPECT_EQ(ToEnum<Gem>("ruby", true), Gem::Ruby);
    EXPECT_EQ(ToEnum<Gem>("RUBY", false), Gem::None);
    EXPECT_EQ(ToEnum<Gem>(""), Gem::None);
    EXPECT_EQ(ToEnum<Gem>("Diamond"), Gem::None);
    // Digits are taken as the member's numeric value.
    EXPECT_EQ(ToEnum<Gem>("2"), Gem::Emerald);
    // The default is the value zero even where no member has it, so callers may receive an unnamed
    // value.
    EXPECT_EQ(ToEnum<NoZero>(""), NoZero{0});
    EXPECT_EQ(ToEnum<NoZero>("Third", true), NoZero{0});
    // A type that is no enum compiles too and gives its zero.
    EXPECT_EQ(ToEnum<int>("Ruby"), 0);
}

struct Animal {
    // The virtual destructor makes the type polymorphic, which a checked downcast at run time
    // requires.
    virtual ~Animal() = default;
};
struct Cat : Animal {};
struct Rock {};

TEST(ObjectExtensions, TestsWithoutFailingOnMissingObjects) {
    using namespace core::ObjectExtensions;
    Cat cat;
    Animal animal;
    Animal* missing = nullptr;
    EXPECT_TRUE(HasValue(&cat));
    EXPECT_FALSE(HasValue(missing));
    EXPECT_TRUE(HasValue(5));
    EXPECT_EQ(As<Cat>(static_cast<Animal*>(&cat)), &cat);
    EXPECT_EQ(As<Cat>(&animal), nullptr);
    EXPECT_EQ(As<Cat>(missing), nullptr);
    Rock rock;
    // Rock is unrelated to Cat and has no virtual functions, yet the call must compile and give
    // null.
    EXPECT_EQ(As<Cat>(&rock), nullptr);
    EXPECT_TRUE(IsA<Animal>(&cat));
    EXPECT_FALSE(IsA<Cat>(missing));
    // A missing object is not a Cat, so IsNotA is the exact opposite of IsA even for null.
    EXPECT_TRUE(IsNotA<Cat>(missing));
    EXPECT_TRUE(IsNotA<Cat>(&animal));
}

TEST(BoolAndStringExtensions, ConvertFlagsAndTestTexts) {
    using namespace core::BoolExtensions;
    EXPECT_FALSE(Toggle(true));
    EXPECT_EQ(ToYesNo(false), "No");
    EXPECT_EQ(ToYesNo(true), "Yes");
    EXPECT_EQ(ToInt(true), 1);
    EXPECT_EQ(ToLowerString(false), "false");
    EXPECT_EQ(ToType(true, 3, 4), 3);
    EXPECT_TRUE(IsNotFalse(true) && IsTrue(true) && IsFalse(false) && IsNotTrue(false));
    EXPECT_TRUE(core::StringExtensions::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(core::StringExtensions::IsNullOrEmpty(""));
    // A blank is content; nothing is trimmed.
    EXPECT_FALSE(core::StringExtensions::IsNullOrEmpty(" "));
}

TEST(FileExtensions, CreatesTheParentFolderOnly) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("railhead-files-" + std::to_string(std::random_device{}()));
    fs::remove_all(root);
    fs::create_directories(root);
    auto inRoot = [&](std::string_view path) { return (root / path).string(); };

    core::FileExtensions::CreateDirectoryIfNotExists(inRoot("a/b/c.txt"));
    EXPECT_TRUE(fs::is_directory(root / "a/b"));
    EXPECT_FALSE(fs::exists(root / "a/b/c.txt"));
    // The last part counts as a file name even without an extension, so "z" is not created.
    core::FileExtensions::CreateDirectoryIfNotExists(inRoot("x/y/z"));
    EXPECT_TRUE(fs::is_directory(root / "x/y"));
    EXPECT_FALSE(fs::exists(root / "x/y/z"));
    // A bare name has no parent folder, so there is nothing to create; the empty path below must
    // likewise pass without throwing.
    core::FileExtensions::CreateDirectoryIfNotExists("c.txt");
    EXPECT_FALSE(fs::exists("c.txt"));
    core::FileExtensions::CreateDirectoryIfNotExists("");
    fs::remove_all(root);
}

}  // namespace
