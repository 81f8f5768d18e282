#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/MapGeneration/ChunkLibraryConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The shipped chunk library, checked the way a run strings it together: any chunk can be followed
// by any regular chunk whose entrance is its exit, so every such pair must let the track through
// and let the workers reach every crystal in it.

/// Two chunks one above the other, as tiles: free, blocked, or a resource (blocked, but mined).
struct Pair {
    int width = 0, height = 0, firstHeight = 0;
    std::vector<char> tiles;  // '.' free, '#' blocked, '*' resource; row 0 first

    char At(int x, int y) const { return tiles[static_cast<std::size_t>(y * width + x)]; }
    bool Free(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && At(x, y) == '.'; }

    /// Every free tile reachable from (x, y) by steps between free neighbours.
    std::set<std::pair<int, int>> Reach(int x, int y) const {
        std::set<std::pair<int, int>> seen{{x, y}};
        std::deque<std::pair<int, int>> open{{x, y}};
        while (!open.empty()) {
            const auto [cx, cy] = open.front();
            open.pop_front();
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (Free(cx + dx, cy + dy) && seen.insert({cx + dx, cy + dy}).second)
                    open.push_back({cx + dx, cy + dy});
        }
        return seen;
    }
};

struct Library : testing::Test {
    engine::Assets assets;
    std::shared_ptr<game::ChunkLibraryConfig> library =
        assets.Load<game::ChunkLibraryConfig>("ChunkLibraryConfig");

    /// What each character of the legend is: a resource when its template carries a `ResourceView`.
    char Kind(char symbol) {
        const auto* kind = library->FindKind(symbol);
        if (!kind) return '#';
        if (kind->IsFree) return '.';
        if (kind->Template) {
            const auto& document = assets.Document("templates/" + kind->Template.Name() + ".yaml");
            const auto* components = document.Find("components");
            if (components && components->Find("ResourceView")) return '*';
        }
        return '#';
    }

    Pair Join(const game::ChunkDefinition& first, const game::ChunkDefinition& second) {
        Pair pair{first.Width(), first.Height() + second.Height(), first.Height(), {}};
        for (const auto* chunk : {&first, &second})
            for (int y = 0; y < chunk->Height(); ++y)
                for (int x = 0; x < chunk->Width(); ++x) pair.tiles.push_back(Kind(chunk->At(x, y)));
        return pair;
    }

    std::vector<std::pair<const game::ChunkDefinition*, const game::ChunkDefinition*>> PermittedPairs()
        const {
        std::vector<std::pair<const game::ChunkDefinition*, const game::ChunkDefinition*>> pairs;
        for (const auto& first : library->Chunks)
            for (const auto& second : library->Chunks)
                if (second.ChunkCategoryType == game::ChunkCategoryType::Regular &&
                    second.EntranceType == first.ExitType)
                    pairs.emplace_back(&first, &second);
        return pairs;
    }
};

TEST_F(Library, HoldsEnoughRegularChunksForEveryEntrance) {
    std::map<game::ChunkConnectionType, int> byEntrance;
    int regular = 0;
    for (const auto& chunk : library->Chunks) {
        SCOPED_TRACE(chunk.ChunkID);
        EXPECT_EQ(chunk.Width(), 11);
        if (chunk.ChunkCategoryType != game::ChunkCategoryType::Regular) continue;
        ++regular;
        ++byEntrance[chunk.EntranceType];
    }
    EXPECT_GE(regular, 12);
    for (auto entrance : {game::ChunkConnectionType::Left, game::ChunkConnectionType::Middle,
                          game::ChunkConnectionType::Right}) {
        SCOPED_TRACE(static_cast<int>(entrance));
        EXPECT_GE(byEntrance[entrance], 3);
    }
}

TEST_F(Library, EveryPermittedPairLetsTheTrackThroughAndTheWorkersReachEveryCrystal) {
    const auto pairs = PermittedPairs();
    ASSERT_FALSE(pairs.empty());
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first->ChunkID + " then " + second->ChunkID);
        const Pair pair = Join(*first, *second);
        // Track comes in on any free tile of the first row and must find a way to the last one.
        std::set<std::pair<int, int>> way;
        bool entered = false;
        for (int x = 0; x < pair.width; ++x) {
            if (!pair.Free(x, 0)) continue;
            entered = true;
            const auto reach = pair.Reach(x, 0);
            const bool through =
                std::ranges::any_of(reach, [&](const auto& tile) { return tile.second == pair.height - 1; });
            EXPECT_TRUE(through) << "no free way from column " << x << " of the first row";
            way.insert(reach.begin(), reach.end());
        }
        EXPECT_TRUE(entered) << "the first row is closed";
        // A worker walks the free tiles beside the track; it mines a crystal from a free neighbour.
        for (int y = 0; y < pair.height; ++y)
            for (int x = 0; x < pair.width; ++x) {
                if (pair.At(x, y) != '*') continue;
                const bool reachable = way.contains({x + 1, y}) || way.contains({x - 1, y}) ||
                                       way.contains({x, y + 1}) || way.contains({x, y - 1});
                EXPECT_TRUE(reachable) << "the crystal at column " << x << ", row " << y << " is walled in";
            }
    }
}

TEST_F(Library, SomeChunksOfferAShortWayAndARichWay) {
    // A choice: the first row's way splits around a wall into two ways that meet again, and only
    // one of them passes crystals. Counted per chunk, over each chunk on its own.
    int withChoice = 0;
    for (const auto& chunk : library->Chunks) {
        if (chunk.ChunkCategoryType != game::ChunkCategoryType::Regular) continue;
        const Pair alone = Join(chunk, chunk);
        // Rows where the free tiles fall into two or more runs separated by a wall.
        int splitRows = 0;
        for (int y = 1; y + 1 < chunk.Height(); ++y) {
            int runs = 0;
            for (int x = 0; x < alone.width; ++x)
                if (alone.Free(x, y) && !alone.Free(x - 1, y)) ++runs;
            splitRows += runs >= 2 ? 1 : 0;
        }
        withChoice += splitRows >= 3 ? 1 : 0;
    }
    EXPECT_GE(withChoice, 6);
}

TEST(ChunkDraw, ADrawThatFindsNothingSaysWhichKindsItLookedFor) {
    game::ChunkLibraryConfig library;
    game::ChunkDefinition regular;
    regular.ChunkID = "left-only";
    regular.EntranceType = game::ChunkConnectionType::Left;
    regular.Rows.Lines = {"..."};
    library.Chunks.push_back(regular);
    library.Initialize();

    std::vector<std::string> errors;
    auto previous = engine::log::SetListener([&](engine::log::Level level, std::string_view line) {
        if (level == engine::log::Level::Error) errors.emplace_back(line);
    });
    engine::Random random;
    EXPECT_EQ(library.GetRandomChunk(game::ChunkCategoryType::Spawn, game::ChunkConnectionType::Any, random),
              nullptr);
    EXPECT_EQ(
        library.GetRandomChunk(game::ChunkCategoryType::Regular, game::ChunkConnectionType::Right, random),
        nullptr);
    EXPECT_NE(
        library.GetRandomChunk(game::ChunkCategoryType::Regular, game::ChunkConnectionType::Any, random),
        nullptr);
    engine::log::SetListener(previous);

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("No chunks found for category type: Spawn"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("No chunks found for enterance type: Right in category: Regular"),
              std::string::npos)
        << errors[1];
}

}  // namespace
