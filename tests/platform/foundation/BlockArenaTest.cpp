#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/BlockArena.h"
#include "platform/foundation/Value.h"

using ns::Value;
using ns::detail::BlockArena;

namespace {

// A tree the way a decoder makes one: rows of texts long enough to need
// blocks, in dictionaries in an array, every block in the arena.
Value makeTree(BlockArena& arena, int rows) {
    std::vector<Value> list;
    for (int r = 0; r < rows; ++r) {
        std::vector<ns::Dictionary::Entry> entries;
        entries.emplace_back("name", Value::stringInArena("device number " + std::to_string(r), arena));
        entries.emplace_back("mac", Value::stringInArena("AA:BB:CC:DD:EE:" + std::to_string(r % 100), arena));
        std::vector<Value> tags{Value::stringInArena("a tag long enough for a block", arena), Value(r)};
        entries.emplace_back("tags", Value::arrayOfElements(tags.data(), tags.size(), &arena));
        list.push_back(Value::dictionaryOfUniqueEntries(entries.data(), entries.size(), &arena));
    }
    return Value::arrayOfElements(list.data(), list.size(), &arena);
}

}  // namespace

TEST(BlockArena, ValuesKeptFromADroppedTreeStayWholeAndChangeLikeAnyOther) {
    BlockArena arena;
    Value tree = makeTree(arena, 3000);  // many chunks
    arena.retire();
    Value name = tree[1234]["name"];
    Value row = tree[2999];
    tree = Value();  // every other block goes; the chunks these lie in stay
    BlockArena next;
    const Value reusing = makeTree(next, 3000);  // made in the chunks given back
    EXPECT_EQ(reusing[1234]["name"].asString(), "device number 1234");
    EXPECT_EQ(name.asString(), "device number 1234");
    EXPECT_EQ(row["tags"][0].asString(), "a tag long enough for a block");
    ns::Array& tags = row.mutableDictionary().find("tags")->mutableArray();  // grows out of its arena room
    for (int i = 0; i < 20; ++i) tags.push_back(std::string(30, 'x'));
    EXPECT_EQ(row["tags"].count(), 22u);
    EXPECT_EQ(row["mac"].asString(), "AA:BB:CC:DD:EE:99");

    // An arena in use keeps its chunk while the blocks made in it come and go.
    Value first = makeTree(arena, 1);
    first = Value();
    Value second = makeTree(arena, 1);
    EXPECT_EQ(second[0]["name"].asString(), "device number 0");
}

TEST(BlockArena, TreesDroppedOnOtherThreadsWhileTheArenaFillsOn) {
    // Each chunk's count is lowered by whichever thread drops its last
    // block, while the decoding thread still adds blocks to it.
    BlockArena arena;
    std::vector<std::thread> droppers;
    for (int t = 0; t < 4; ++t) {
        Value tree = makeTree(arena, 200);
        Value copy = tree;
        droppers.emplace_back([tree = std::move(tree)]() mutable {
            for (int r = 0; r < 200; ++r)
                if (tree[r]["name"].asString() != "device number " + std::to_string(r)) std::abort();
            tree = Value();
        });
        copy = Value();
    }
    for (auto& d : droppers) d.join();
    arena.retire();
}

TEST(BlockArena, LargeBlocksAreMadeAlone) {
    BlockArena arena;
    const std::string longText(BlockArena::kChunkBytes, 't');
    std::vector<Value> many(2000, Value(1));
    Value text = Value::stringInArena(longText, arena);
    Value array = Value::arrayOfElements(many.data(), many.size(), &arena);
    arena.retire();
    EXPECT_EQ(text.asString(), longText);
    EXPECT_EQ(array.count(), 2000u);
    EXPECT_EQ(array[1999].intValue(), 1);
}
