/*
 * Feeds damaged and oversized streams to the serial reader and checks that each is refused with a
 * reason or read into a document that can be used. Streams are either built byte by byte with the
 * small helpers or made by the writer and then cut or altered. The limits on nesting, value count
 * and decoded size each get a test, with input that stays small in bytes. The last two tests cover
 * a self-referencing array and random corruption.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/serial/Reader.h"
#include "engine/serial/Record.h"
#include "engine/serial/Writer.h"
#include "support/HostileStreams.h"

namespace engine::serial {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds an integer, a string, two kinds of list and a grid list, so cutting or altering the result
// reaches many different reading paths.
Bytes ValidStream() {
    Document doc;
    RecordBuilder b(doc, "GameData", "Lib");
    b.int32("n", 1)
        .string("s", std::string("abc"))
        .int32List("l", std::vector<std::int32_t>{1, 2, 3})
        .stringList("cars", std::vector<std::string>{"a", "b"})
        .int32GridList("g", std::vector<Int32Grid>{{{1, 2}, {4, 5}}});
    doc.root = b.node();
    return *Write(doc).bytes;
}

// Takes ints so that numbers, hex values and characters can be mixed in one list. Each is narrowed
// to a byte.
void Append(Bytes& out, std::initializer_list<int> bytes) {
    for (int b : bytes) {
        out.push_back(static_cast<std::uint8_t>(b));
    }
}

// Writes the low byte first: 100000 becomes a0 86 01 00. The cast to unsigned makes -1 come out as
// four ff bytes.
void AppendInt(Bytes& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
}

// Seventeen bytes: record type 0, the root id, -1, and the version as 1 and 0. Stream() and the
// longer tests put their records straight after it.
Bytes Header(std::int32_t root = 1) {
    Bytes b{0};
    AppendInt(b, root);
    AppendInt(b, -1);
    AppendInt(b, 1);
    AppendInt(b, 0);
    return b;
}

// A stream of one top-level record after the header, then the end.
Bytes Stream(std::initializer_list<int> record, std::int32_t root = 1) {
    Bytes b = Header(root);
    Append(b, record);
    b.push_back(11);
    return b;
}

TEST(SerialHostileInput, EveryTruncationIsRefused) {
    const Bytes valid = ValidStream();
    ASSERT_TRUE(Read(valid).document);
    // Stops one short of the full length, which the check above has shown to be readable. The span
    // gives the reader a prefix without copying, starting with the empty one.
    for (std::size_t n = 0; n < valid.size(); ++n) {
        const ReadResult r = Read(std::span(valid.data(), n));
        EXPECT_FALSE(r.document) << "cut at " << n;
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(SerialHostileInput, MalformedRecordsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        Bytes stream;
        const char* reason;
    };
    // A record starts with its type, followed in most cases by an id of four bytes, low byte
    // first: {6, 1, 0, 0, 0, 1, 'x'} is string object 1 with length 1. Each stream should break
    // just the rule it names, as the reason must match. In the rank-2 case both lengths are
    // 0x7fffffff; multiplied in 32 bits they would wrap to 1 and look harmless.
    const Case cases[] = {
        {"empty", {}, "ends early"},
        {"no header", {11}, "header"},
        {"wrong version", [] {
             Bytes b{0};
             AppendInt(b, 1);
             AppendInt(b, -1);
             // The one value that differs from Header(), which writes 1 here.
             AppendInt(b, 2);
             AppendInt(b, 0);
             b.push_back(11);
             return b;
         }(), "version"},
        {"unknown record type", Stream({0x2a}), "unsupported record type 42"},
        {"method call record", Stream({21}), "unsupported record type 21"},
        {"root missing", Stream({6, 2, 0, 0, 0, 1, 'x'}), "root object 1"},
        {"object id used twice", Stream({6, 1, 0, 0, 0, 1, 'x', 6, 1, 0, 0, 0, 1, 'y'}),
         "used twice"},
        {"object id 0", Stream({6, 0, 0, 0, 0, 1, 'x'}), "id 0"},
        {"string longer than stream", Stream({6, 1, 0, 0, 0, 0x7f, 'x'}), "ends early"},
        {"string length varint too long",
         Stream({6, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}), "too long"},
        {"huge primitive array", Stream({15, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 8}),
         "larger than allowed"},
        {"primitive array beyond the bytes", Stream({15, 1, 0, 0, 0, 0, 0, 1, 0, 8}),
         "ends early"},
        {"negative array length", Stream({15, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 8}),
         "negative"},
        {"null run longer than array", Stream({16, 1, 0, 0, 0, 2, 0, 0, 0, 13, 3}), "overruns"},
        {"null run of huge count in small array",
         Stream({16, 1, 0, 0, 0, 2, 0, 0, 0, 14, 0xff, 0xff, 0xff, 0x7f}), "overruns"},
        {"empty null run", Stream({16, 1, 0, 0, 0, 2, 0, 0, 0, 13, 0}), "empty null run"},
        {"reference to unknown object", Stream({16, 1, 0, 0, 0, 1, 0, 0, 0, 9, 7, 0, 0, 0}),
         "unknown object 7"},
        {"unknown primitive type", Stream({15, 1, 0, 0, 0, 1, 0, 0, 0, 4, 0}),
         "unknown primitive type 4"},
        {"unknown library", Stream({5, 1, 0, 0, 0, 1, 'C', 0, 0, 0, 0, 9, 0, 0, 0}),
         "unknown library"},
        {"class with unknown metadata", Stream({1, 1, 0, 0, 0, 5, 0, 0, 0}),
         "unknown metadata"},
        {"array with lower bounds", Stream({7, 1, 0, 0, 0, 3, 1, 0, 0, 0}), "lower bounds"},
        {"array rank 0", Stream({7, 1, 0, 0, 0, 0, 0, 0, 0, 0}), "rank"},
        {"rank-2 array whose size overflows",
         Stream({7, 1, 0, 0, 0, 2, 2, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0x7f, 0,
                 8}),
         "larger than allowed"},
        {"member reference at top level", Stream({9, 1, 0, 0, 0}), "top level"},
        {"null run as a class member",
         Stream({4, 1, 0, 0, 0, 1, 'C', 1, 0, 0, 0, 1, 'm', 2, 13, 1}), "outside an array"},
        {"no message end", [] {
             // The header and the record are both valid; what is absent is the closing byte 11
             // that Stream() would add.
             Bytes b = Header();
             Append(b, {6, 1, 0, 0, 0, 1, 'x'});
             return b;
         }(), "ends early"},
    };
    for (const Case& c : cases) {
        const ReadResult r = Read(c.stream);
        EXPECT_FALSE(r.document) << c.what;
        // Looks for the reason as part of the message, so the wording around it can change. It
        // also catches a stream refused for some other cause.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(SerialHostileInput, DeepNestingIsRefused) {
    // object arrays nested inline, each holding the next
    Bytes b = Header();
    // Each array has one element, and the next array follows in its place, so the reader goes one
    // level deeper each time, up to 200.
    for (int i = 1; i <= 200; ++i) {
        Append(b, {16});
        AppendInt(b, i);
        AppendInt(b, 1);
    }
    // A null fills the innermost array and 11 ends the stream, so it is complete and the depth
    // alone is at fault.
    Append(b, {10, 11});
    const ReadResult r = Read(b);
    EXPECT_FALSE(r.document);
    EXPECT_NE(r.error.find("nested too deeply"), std::string::npos) << r.error;
}

TEST(SerialHostileInput, ValueBudgetIsEnforced) {
    // many null runs cost nothing in bytes but count against the budget
    Bytes b = Header();
    // Each array takes 14 bytes and claims 100000 nulls in one run, so 280 bytes of records stand
    // for 2,000,000 values.
    for (int i = 1; i <= 20; ++i) {
        Append(b, {16});
        AppendInt(b, i);
        AppendInt(b, 100000);
        Append(b, {14});
        AppendInt(b, 100000);
    }
    b.push_back(11);
    // with room in memory, so that the count is what stops it
    const ReadResult r = Read(b, ReadLimits{.maxDecodedBytes = 1u << 30});
    EXPECT_FALSE(r.document);
    EXPECT_NE(r.error.find("more values than allowed"), std::string::npos) << r.error;
}

TEST(SerialHostileInput, RecordsReusingAClassDescriptionCountWhatTheyDecodeTo) {
    // about 1 KB a copy in the stream, some 300 KB once decoded
    const auto few = loopvard::test::AmplifiedClassRecords("GameData", 1000, 2);
    // Two copies must pass, which shows that the refusal further down comes from the number of
    // copies and not from the shape of the records.
    const ReadResult fine = Read(few);
    ASSERT_TRUE(fine.document) << fine.error;
    EXPECT_EQ(fine.document->size(), 3u);

    // At some 300 KB each, 600 copies decode to about 180 MB.
    const auto many = loopvard::test::AmplifiedClassRecords("GameData", 1000, 600);
    ASSERT_LT(many.size(), 1u << 20) << "the file is small";
    const ReadResult r = Read(many);
    EXPECT_FALSE(r.document);
    EXPECT_NE(r.error.find("decodes to more than"), std::string::npos) << r.error;
}

TEST(SerialHostileInput, CyclesAreHeldWithoutHarm) {
    // an object array whose only element is itself
    const Bytes b = Stream({16, 1, 0, 0, 0, 1, 0, 0, 0, 9, 1, 0, 0, 0});
    const ReadResult r = Read(b);
    ASSERT_TRUE(r.document) << r.error;
    const auto& arr = std::get<ArrayNode>((*r.document)[r.document->root]);
    // The item refers to its node by id instead of containing it, so an array can hold itself
    // without endless recursion.
    EXPECT_EQ(arr.items[0].node(), r.document->root);
    // The writer must also finish on a cycle and not follow the reference for ever.
    EXPECT_TRUE(Write(*r.document).bytes);
}

TEST(SerialHostileInput, RandomCorruptionNeverCrashes) {
    const Bytes valid = ValidStream();
    // The fixed seed gives the same 3000 rounds on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round) {
        Bytes b = valid;
        // One to four bytes are overwritten. The new value may equal the old one, or two may hit
        // the same place, so a round can leave the stream valid.
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < flips; ++i) {
            b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        }
        const ReadResult r = Read(b);
        // Either outcome is allowed, since a changed letter inside a string still reads well. A
        // refusal must carry a message.
        if (r.document) {
            // whatever was read can be viewed and written again
            RecordView v(*r.document, r.document->root);
            // The results are ignored because a field may have been renamed or damaged. What
            // matters is that looking it up and writing the document return normally.
            v.int32List("l");
            v.stringList("cars");
            v.int32GridList("g");
            Write(*r.document);
        } else {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

}  // namespace
}  // namespace engine::serial
