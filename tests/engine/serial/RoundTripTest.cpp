/*
 * Writes documents built in memory to bytes, reads the bytes back and compares the result with
 * what went in. Sample supplies one record with many member shapes, RoundTrip passes it through
 * Write and Read, and a RecordView then fetches the members by name. The other tests cover stable
 * bytes, shared objects, reads with the wrong type and a document the writer must reject.
 * Documents address their nodes through ids, and root has to be set before a document is written.
 */
#include <gtest/gtest.h>

#include "engine/serial/Reader.h"
#include "engine/serial/Record.h"
#include "engine/serial/Writer.h"

namespace engine::serial {
namespace {

constexpr const char* kLibrary = "Test, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Puts null, empty and filled forms side by side, such as nullList, noWorlds and worlds, because
// the stream has to keep the three apart. A std::nullopt stands for a null reference, which is not
// the same as an empty string or list.
Document Sample() {
    Document doc;
    RecordBuilder b(doc, "Sample", kLibrary);
    b.int32("count", -7)
        .boolean("flag", true)
        .single("speed", 2.5f)
        .dateTime("when", 0x8000'0000'1234'5678ull)
        .string("name", std::string("StandardBlue"))
        .string("none", std::nullopt)
        .string("empty", std::string())
        .booleanArray("unlocked", std::vector<bool>{true, false, true})
        .dateTimeArray("times", std::vector<std::uint64_t>{1, 0, 0x4000'0000'0000'0002ull})
        .int32List("worlds", std::vector<std::int32_t>{1, 2})
        .int32List("noWorlds", std::vector<std::int32_t>{})
        .int32List("nullList", std::nullopt)
        .stringList("cars", std::vector<std::string>{"StandardBlue", "SportsCarFlames"})
        .int32GridList("stars", std::vector<Int32Grid>{{{1, 3}, {1, 5, 3}}, {{1, 3}, {2, 1, 2}}})
        .int32GridList("pairs", std::vector<Int32Grid>{{{1, 2}, {1, 2}}})
        .singleArray("depot", std::vector<float>{-4.0f, 0.3f, 2.5f})
        .singleArray("noDepot", std::nullopt)
        .singleArrayList("moves", std::vector<std::vector<float>>{{1, 2, 3, 4, 5, 6}, {}, {0.5f}})
        .singleArrayList("noMoves", std::vector<std::vector<float>>{});
    doc.root = b.node();
    return doc;
}

// Takes a document through both halves of the serializer. A failure in either is recorded with
// that half's own error text, which tells a write problem from a read problem. The document is
// moved out because the ReadResult holding it is local.
Document RoundTrip(const Document& doc) {
    WriteResult written = Write(doc);
    EXPECT_TRUE(written.bytes) << written.error;
    ReadResult read = Read(*written.bytes);
    EXPECT_TRUE(read.document) << read.error;
    return std::move(*read.document);
}

TEST(SerialRoundTrip, EveryMemberShapeComesBack) {
    const Document doc = RoundTrip(Sample());
    RecordView v(doc, doc.root);
    EXPECT_EQ(v.className(), "Sample");
    EXPECT_EQ(v.int32("count"), -7);
    EXPECT_TRUE(v.boolean("flag"));
    EXPECT_EQ(v.single("speed"), 2.5f);
    // The top bit is set, so the value has to travel as a full unsigned 64-bit pattern. Masking
    // the high bits or reading it as a plain tick count would change it.
    EXPECT_EQ(v.dateTime("when"), 0x8000'0000'1234'5678ull);
    EXPECT_EQ(v.string("name"), "StandardBlue");
    // Null and empty are different answers: "none" gives no value, while "empty" gives a string of
    // length zero.
    EXPECT_EQ(v.string("none"), std::nullopt);
    EXPECT_EQ(v.string("empty"), "");
    EXPECT_EQ(v.booleanArray("unlocked"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(v.dateTimeArray("times"),
              (std::vector<std::uint64_t>{1, 0, 0x4000'0000'0000'0002ull}));
    EXPECT_EQ(v.int32List("worlds"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(v.int32List("noWorlds"), std::vector<std::int32_t>{});
    EXPECT_EQ(v.int32List("nullList"), std::nullopt);
    EXPECT_EQ(v.stringList("cars"), (std::vector<std::string>{"StandardBlue", "SportsCarFlames"}));
    ASSERT_TRUE(v.int32GridList("stars"));
    // A grid is its lengths followed by its flat values. Here 1 by 3 calls for three values, which
    // are 2, 1 and 2.
    EXPECT_EQ(v.int32GridList("stars")->at(1), (Int32Grid{{1, 3}, {2, 1, 2}}));
    EXPECT_EQ(v.int32GridList("pairs")->at(0), (Int32Grid{{1, 2}, {1, 2}}));
    // 0.3f has no exact binary form, yet plain equality holds because the same four bytes come
    // back without passing through text.
    EXPECT_EQ(v.singleArray("depot"), (std::vector<float>{-4.0f, 0.3f, 2.5f}));
    EXPECT_EQ(v.singleArray("noDepot"), std::nullopt);
    // The inner arrays have 6, 0 and 1 elements, so they cannot be read as a rectangle, and the
    // empty one in the middle must keep its place.
    EXPECT_EQ(v.singleArrayList("moves"),
              (std::vector<std::vector<float>>{{1, 2, 3, 4, 5, 6}, {}, {0.5f}}));
    EXPECT_EQ(v.singleArrayList("noMoves"), std::vector<std::vector<float>>{});
    // Checked after the reads, since a read of the wrong type shows up in the view's state and not
    // always in the returned value.
    EXPECT_TRUE(v.valid()) << v.error();
}

// Compares raw bytes, which also catches changes that the member checks would miss, such as a
// different order of records or members.
TEST(SerialRoundTrip, RewritingAReadStreamGivesTheSameBytes) {
    const auto first = Write(Sample());
    ASSERT_TRUE(first.bytes);
    const ReadResult read = Read(*first.bytes);
    ASSERT_TRUE(read.document);
    // Both sides are optionals. The first is known to hold bytes, so a second write that fails
    // compares unequal and fails the test as well.
    EXPECT_EQ(Write(*read.document).bytes, first.bytes);
}

// Two separate Point objects have the same class, and the first is referenced twice. Reading has
// to give the second its own value and still bring both references to the first back to one node.
TEST(SerialRoundTrip, RepeatedClassReusesItsMetadata) {
    Document doc;
    RecordBuilder root(doc, "Pair", kLibrary);
    RecordBuilder a(doc, "Point", kLibrary);
    a.int32("x", 1);
    RecordBuilder b(doc, "Point", kLibrary);
    b.int32("x", 2);
    // The member list is set on the node directly, so the three references can be given their
    // class type by hand. Both points exist by now, which makes their ids available.
    std::get<ClassNode>(doc[root.node()]).members = {
        {"a", TypeInfo::Class("Point", kLibrary), Value::Ref(a.node())},
        {"b", TypeInfo::Class("Point", kLibrary), Value::Ref(b.node())},
        {"again", TypeInfo::Class("Point", kLibrary), Value::Ref(a.node())}};
    doc.root = root.node();
    const Document back = RoundTrip(doc);
    const auto& pair = std::get<ClassNode>(back[back.root]);
    EXPECT_EQ(RecordView(back, *pair.members[1].value.node()).int32("x"), 2);
    // shared objects stay shared
    EXPECT_EQ(pair.members[0].value, pair.members[2].value);
}

// Reading a member as the wrong type has to mark the view invalid, whereas asking for an absent
// member gives a default and leaves the view valid.
TEST(SerialRoundTrip, WrongShapesMakeTheViewInvalid) {
    const Document doc = RoundTrip(Sample());
    struct Case {
        const char* what;
        // A plain function pointer, which a lambda converts to as long as it captures nothing. The
        // loop ignores the returned bool and looks at the view's state.
        bool (*read)(RecordView&);
    };
    const Case cases[] = {
        {"int read as bool", [](RecordView& v) { return v.boolean("count"), true; }},
        {"string read as list", [](RecordView& v) { return v.int32List("name").has_value(); }},
        {"string list read as int list",
         [](RecordView& v) { return v.int32List("cars").has_value(); }},
        {"bool array read as dates",
         [](RecordView& v) { return v.dateTimeArray("unlocked").has_value(); }},
        {"bool array read as floats",
         [](RecordView& v) { return v.singleArray("unlocked").has_value(); }},
        {"grid list read as float arrays",
         [](RecordView& v) { return v.singleArrayList("stars").has_value(); }},
    };
    for (const Case& c : cases) {
        // A fresh view for each case, so an error left by an earlier case cannot make a later one
        // pass.
        RecordView v(doc, doc.root);
        c.read(v);
        EXPECT_FALSE(v.valid()) << c.what;
    }
    RecordView v(doc, doc.root);
    EXPECT_EQ(v.int32("missing"), 0);
    EXPECT_EQ(v.int32List("missing"), std::nullopt);
    EXPECT_TRUE(v.valid()) << "a member the record lacks is not an error";
}

// The member is declared Int32 but holds null, a pair with no valid encoding. The writer has to
// return no bytes and an error that names the member.
TEST(SerialRoundTrip, WriterRefusesBrokenDocuments) {
    Document doc;
    RecordBuilder b(doc, "Broken", kLibrary);
    // Goes around the builder's typed calls, which take the type and the value together, to store
    // a pair that does not match.
    std::get<ClassNode>(doc[b.node()])
        .members.push_back({"count", TypeInfo::Primitive(PrimitiveType::Int32), Value::Null()});
    doc.root = b.node();
    const WriteResult result = Write(doc);
    EXPECT_FALSE(result.bytes);
    EXPECT_NE(result.error.find("count"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine::serial
