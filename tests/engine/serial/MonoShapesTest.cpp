// Streams written by Mono's binary formatter, read by our reader.

#include <gtest/gtest.h>

#include "engine/serial/Reader.h"
#include "engine/serial/Record.h"
#include "engine/serial/mono/MonoPeer.h"
#include "support/TempDir.h"

namespace engine::serial {
namespace {

// A file that cannot be opened gives an empty vector and no failure here, so the caller has to
// check the result of Read.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (FILE* f = std::fopen(path.string().c_str(), "rb")) {
        // An int, because fgetc returns 0 to 255 or EOF. Stored in a signed char, the byte 0xff
        // would compare equal to EOF and end the loop early.
        int c = 0;
        while ((c = std::fgetc(f)) != EOF) {
            bytes.push_back(static_cast<std::uint8_t>(c));
        }
        std::fclose(f);
    }
    return bytes;
}

const Member& Get(const ClassNode& cls, const char* name) {
    const Member* m = cls.find(name);
    EXPECT_NE(m, nullptr) << name;
    static const Member none;
    return m ? *m : none;
}

TEST(SerialMono, ReadsTheRarerRecordsMonoWrites) {
    loopvard::test::TempDir dir;
    const auto file = dir.path() / "shapes.bin";
    const auto run = loopvard::test::RunPeer("write-shapes '" + file.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;

    const ReadResult r = Read(ReadBytes(file));
    ASSERT_TRUE(r.document) << r.error;
    const Document& doc = *r.document;
    const auto& root = std::get<ClassNode>(doc[doc.root]);
    EXPECT_EQ(root.name, "Shapes");
    EXPECT_EQ(root.library, "Loopvard, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");

    // Too large for 32 bits, so a reader that took four bytes would not match.
    EXPECT_EQ(Get(root, "big").value.primitive()->asInt64(), -5000000000LL);
    EXPECT_EQ(Get(root, "ratio").value.primitive()->asDouble(), 0.25);
    EXPECT_EQ(Get(root, "speed").value.primitive()->asSingle(), 1.5f);
    // The expected bits are the character's code, 0xe9, and not the two bytes that UTF-8 needs for
    // it.
    EXPECT_EQ(Get(root, "letter").value.primitive()->bits, 0xe9u);
    // 3723 seconds at ten million ticks a second, 37,230,000,000 in all.
    EXPECT_EQ(Get(root, "span").value.primitive()->asInt64(), 3723LL * 10'000'000);

    // one string object, referenced twice
    EXPECT_EQ(Get(root, "name").value, Get(root, "sameName").value);
    EXPECT_EQ(doc.get<StringNode>(Get(root, "name").value)->text, "Coaster");

    // the list's array is longer than its count; the count wins
    RecordView view(doc, doc.root);
    EXPECT_EQ(view.int32List("roomy"), (std::vector<std::int32_t>{7, 8, 9}));

    // a long null run between two strings
    const auto* sparse = doc.get<ArrayNode>(Get(root, "sparse").value);
    ASSERT_NE(sparse, nullptr);
    // Two strings and the 300 nulls at indexes 1 to 300. The reader has to expand the run, or the
    // last string would not land at index 301.
    ASSERT_EQ(sparse->items.size(), 302u);
    EXPECT_EQ(doc.get<StringNode>(sparse->items[0])->text, "Coaster");
    EXPECT_TRUE(sparse->items[150].isNull());
    EXPECT_EQ(doc.get<StringNode>(sparse->items[301])->text, "last");

    // boxed primitives in an object array
    const auto* mixed = doc.get<ArrayNode>(Get(root, "mixed").value);
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->items.size(), 4u);
    EXPECT_EQ(mixed->items[0].primitive()->asInt32(), 42);
    EXPECT_EQ(doc.get<StringNode>(mixed->items[1])->text, "boxed");
    EXPECT_TRUE(mixed->items[2].isNull());
    EXPECT_EQ(mixed->items[3].primitive()->asDouble(), 2.5);

    // the second Point reuses the first one's metadata
    RecordView second(doc, *Get(root, "second").value.node());
    EXPECT_EQ(second.className(), "Point");
    EXPECT_EQ(second.int32("x"), 3);
    EXPECT_EQ(second.int32("y"), 4);

    // a reference back to the root
    EXPECT_EQ(Get(root, "self").value.node(), doc.root);

    const auto* grid = doc.get<ArrayNode>(Get(root, "grid").value);
    ASSERT_NE(grid, nullptr);
    // The items of the 2 by 3 array lie flat with the last index moving fastest, so items[5] is
    // row 1, column 2: 1 * 3 + 2.
    EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(grid->items[5].primitive()->asInt32(), 6);
}

}  // namespace
}  // namespace engine::serial
