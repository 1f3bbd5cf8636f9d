// The bytes of a small slot file, spelled record by record from the stream
// format, so that a change in how the writer lays out a coaster is caught
// even where our own reader would still accept it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "builder/CoasterSaveData.h"
#include "engine/serial/Writer.h"

namespace loopvard::test {
namespace {

// Collects bytes in call order with the lowest byte first. Each method returns the stream, so one
// record can be spelled as one chain.
class Stream {
public:
    Stream& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // The value is made unsigned before shifting so that no sign bits are dragged in. 16 gives 10
    // 00 00 00 and -1 gives ff ff ff ff.
    Stream& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            u8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        }
        return *this;
    }
    Stream& u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    // Copies the bit pattern and does not convert the number: 0.5f is 0x3f000000 and comes out as
    // 00 00 00 3f.
    Stream& f32(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        return i32(static_cast<std::int32_t>(bits));
    }
    // length-prefixed UTF-8, every length here below 128
    Stream& str(const std::string& s) {
        u8(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // a string over 127 bytes: its 7-bit length takes two bytes
    Stream& longStr(const std::string& s) {
        // The low seven bits go first, with the top bit set to say that another byte follows. A
        // length of 129 gives 81 01.
        u8(static_cast<std::uint8_t>(0x80 | (s.size() & 0x7f)));
        u8(static_cast<std::uint8_t>(s.size() >> 7));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Both forms occur here: the name of the string list is 127 bytes long and fits a single
    // length byte, while that of the float array list has 129 and needs two.
    Stream& name(const std::string& s) { return s.size() < 128 ? str(s) : longStr(s); }

    std::vector<std::uint8_t> bytes;
};

// record types
constexpr std::uint8_t kClassWithId = 1, kSystemClassWithMembersAndTypes = 4,
                       kClassWithMembersAndTypes = 5, kBinaryObjectString = 6, kBinaryArray = 7,
                       kMemberReference = 9, kMessageEnd = 11, kBinaryLibrary = 12,
                       kArraySinglePrimitive = 15, kArraySingleString = 17;
// binary types and primitive types
constexpr std::uint8_t kPrimitive = 0, kString = 1, kSystemClass = 3, kStringArray = 6,
                       kPrimitiveArray = 7, kInt32 = 8, kDateTime = 13, kSingle = 11;
constexpr std::uint8_t kJagged = 1;

const std::string kCore =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string List(const std::string& element) {
    return "System.Collections.Generic.List`1[[" + element + ", " + kCore + "]]";
}

// The element type is given once and the values follow without tags, so three floats take 1 + 4 +
// 4 + 1 + 12 = 22 bytes.
void Floats(Stream& s, std::int32_t id, std::vector<float> fs) {
    s.u8(kArraySinglePrimitive).i32(id).i32(static_cast<std::int32_t>(fs.size())).u8(kSingle);
    for (float f : fs) {
        s.f32(f);
    }
}

// List<T>'s members: the element array, the count, the version.
void ListValues(Stream& s, std::int32_t itemsId, std::int32_t count) {
    // The count is written twice because the version equals it here: 1 and 1 for a list with one
    // entry, 0 and 0 for an empty one.
    s.u8(kMemberReference).i32(itemsId).i32(count).i32(count);
}

// Object ids follow the order in which objects are met: 1 the coaster, 2 the library, 3 to 5 its
// strings, 6 to 8 its float arrays, 9 to 16 its lists, 17 to 24 their element arrays and 25 to 29
// the contents. An added or moved member shifts the ids after it.
std::vector<std::uint8_t> Expected() {
    Stream s;
    // header: root 1, header -1, version 1.0
    s.u8(0).i32(1).i32(-1).i32(1).i32(0);
    s.u8(kBinaryLibrary)
        .i32(2)
        .str("Loopvard, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");

    s.u8(kClassWithMembersAndTypes).i32(1).str("CoasterSaveData").i32(16);
    for (const char* member :
         {"worldNumber", "saveTime", "builderState", "coasterType", "trackType", "depotPosition",
          "depotRotation", "completeLoopPos", "phMoveTypeList", "phVector3VarList", "trackTypeList",
          "trackPositionList", "trackRotationList", "natureTypeList", "naturePositionList",
          "natureRotationList"}) {
        s.str(member);
    }
    // One type tag per member in the order of the names above: eight here, then eight more for the
    // lists.
    for (std::uint8_t t : {kPrimitive, kPrimitive, kString, kString, kString, kPrimitiveArray,
                           kPrimitiveArray, kPrimitiveArray}) {
        s.u8(t);
    }
    for (int i = 0; i < 8; ++i) {
        s.u8(kSystemClass);
    }
    // Extra type information follows for those members that need it, again in order. Strings need
    // none, so these five belong to worldNumber, saveTime and the three float arrays.
    s.u8(kInt32).u8(kDateTime).u8(kSingle).u8(kSingle).u8(kSingle);
    const std::string strings = List("System.String");
    const std::string floats = List("System.Single[]");
    // The order must match the list members from phMoveTypeList to natureRotationList.
    for (const std::string& list :
         {strings, floats, strings, floats, floats, strings, floats, floats}) {
        s.name(list);
    }
    s.i32(2);  // library

    // member values
    s.i32(1);                      // worldNumber
    s.u64(0x8000'0000'0000'0001);  // saveTime: 1 tick, kind local
    // Strings are written in place as member values, whereas arrays and lists appear only as
    // references.
    s.u8(kBinaryObjectString).i32(3).str("PlacingTrack");
    s.u8(kBinaryObjectString).i32(4).str("Car");
    s.u8(kBinaryObjectString).i32(5).str("Skin");
    // Eleven references, to three float arrays and eight lists. The objects themselves come after
    // the coaster in the same order.
    for (std::int32_t id = 6; id <= 16; ++id) {
        s.u8(kMemberReference).i32(id);
    }

    // the objects referenced, in order
    Floats(s, 6, {1, 0, 2});
    Floats(s, 7, {0, 90, 0});
    Floats(s, 8, {0, 0.5f, 3});
    // List<string> with its class metadata
    s.u8(kSystemClassWithMembersAndTypes).i32(9).name(strings).i32(3);
    s.str("_items").str("_size").str("_version");
    // Of the three members only the two integers need a primitive type after the tags.
    s.u8(kStringArray).u8(kPrimitive).u8(kPrimitive).u8(kInt32).u8(kInt32);
    ListValues(s, 17, 1);
    // List<Single[]>: its element array is declared as a class of the core library
    s.u8(kSystemClassWithMembersAndTypes).i32(10).name(floats).i32(3);
    s.str("_items").str("_size").str("_version");
    s.u8(kSystemClass).u8(kPrimitive).u8(kPrimitive).str("System.Single[][]").u8(kInt32).u8(kInt32);
    ListValues(s, 18, 1);
    // the other six lists reuse that metadata
    const struct {
        // The metadata field names the earlier list whose class description is reused. In {11, 9,
        // 19, 1}, list 11 is laid out like list 9 and has its one element in array 19.
        std::int32_t id, metadata, items, count;
    } lists[] = {{11, 9, 19, 1}, {12, 10, 20, 1}, {13, 10, 21, 1},
                 {14, 9, 22, 0}, {15, 10, 23, 0}, {16, 10, 24, 0}};
    for (const auto& l : lists) {
        s.u8(kClassWithId).i32(l.id).i32(l.metadata);
        ListValues(s, l.items, l.count);
    }

    // the lists' element arrays
    const auto stringArray = [&s](std::int32_t id, std::int32_t count) {
        s.u8(kArraySingleString).i32(id).i32(count);
    };
    const auto floatArrays = [&s](std::int32_t id, std::int32_t count) {
        // After the shape come the rank, 1, and the length, then the tag and primitive type of the
        // elements.
        s.u8(kBinaryArray).i32(id).u8(kJagged).i32(1).i32(count).u8(kPrimitiveArray).u8(kSingle);
    };
    stringArray(17, 1);
    s.u8(kBinaryObjectString).i32(25).str("AddTrackStraight");
    floatArrays(18, 1);
    // Unlike the string above, a float array is only referenced from its list. Array 26 holds six
    // floats, the move's position followed by its rotation.
    s.u8(kMemberReference).i32(26);
    stringArray(19, 1);
    s.u8(kBinaryObjectString).i32(27).str("Straight");
    floatArrays(20, 1);
    s.u8(kMemberReference).i32(28);
    floatArrays(21, 1);
    s.u8(kMemberReference).i32(29);
    stringArray(22, 0);
    floatArrays(23, 0);
    floatArrays(24, 0);

    // the float arrays inside them
    Floats(s, 26, {0, 0.5f, 1, 0, 0, 0});
    Floats(s, 28, {0, 0.5f, 1});
    Floats(s, 29, {0, 0, 0});
    s.u8(kMessageEnd);
    return s.bytes;
}

TEST(CoasterSlotGolden, ASmallCoasterIsWrittenRecordByRecord) {
    PlayerCoasterData c;
    c.worldNumber = 1;
    // Raw date data fixes all eight bytes regardless of clock and time zone.
    c.saveTime = engine::DateTime::FromDateData(0x8000'0000'0000'0001);
    c.builderState = "PlacingTrack";
    c.coasterType = "Car";
    c.trackType = "Skin";
    c.depotPosition = {1, 0, 2};
    c.depotRotation = {0, 90, 0};
    c.completeLoopPos = {0, 0.5f, 3};
    // The vector left out here supplies the last three zeros of array 26. The nature lists are not
    // set at all, which covers the layout of empty lists.
    c.playerSavedHistoryList = {{"AddTrackStraight", {0, 0.5f, 1}, {}}};
    c.trackTypeList = {"Straight"};
    c.trackPositionList = {{0, 0.5f, 1}};
    c.trackRotationList = {{0, 0, 0}};

    const engine::serial::WriteResult written =
        engine::serial::Write(CoasterSaveData(c).ToDocument());
    ASSERT_TRUE(written.bytes) << written.error;
    EXPECT_EQ(*written.bytes, Expected());
}

}  // namespace
}  // namespace loopvard::test
