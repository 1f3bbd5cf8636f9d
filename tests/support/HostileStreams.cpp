#include "support/HostileStreams.h"

namespace loopvard::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Four bytes, lowest first: 1 becomes 01 00 00 00.
void Int(Bytes& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
}

// The length goes first, seven bits to a byte, with the high bit set while more follow: 201 is
// written as C9 01.
void Text(Bytes& out, const std::string& s) {
    std::size_t n = s.size();
    do {
        const auto low = static_cast<std::uint8_t>(n & 0x7f);
        n >>= 7;
        out.push_back(n != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (n != 0);
    out.insert(out.end(), s.begin(), s.end());
}

constexpr std::uint8_t kClassWithId = 1;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kObjectNull = 10;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryLibrary = 12;
constexpr std::uint8_t kObjectMember = 2;

}  // namespace

Bytes AmplifiedClassRecords(const std::string& rootClass, int members, int copies) {
    Bytes b{0};  // header: root 1, header id -1, version 1.0
    Int(b, 1);
    Int(b, -1);
    Int(b, 1);
    Int(b, 0);
    b.push_back(kBinaryLibrary);
    Int(b, 2);
    Text(b, "Hostile");
    b.push_back(kClassWithMembersAndTypes);
    Int(b, 1);
    Text(b, rootClass);
    Int(b, members);
    // The number at the end keeps the long names distinct.
    for (int i = 0; i < members; ++i) {
        Text(b, std::string(200, 'm') + std::to_string(i));
    }
    b.insert(b.end(), static_cast<std::size_t>(members), kObjectMember);
    Int(b, 2);  // the library
    b.insert(b.end(), static_cast<std::size_t>(members), kObjectNull);
    for (int c = 0; c < copies; ++c) {
        b.push_back(kClassWithId);
        // Ids from 100 up stay clear of the root's 1 and the library's 2. With 10 members a copy
        // takes 19 bytes: 1 + 4 + 4 + 10.
        Int(b, 100 + c);
        Int(b, 1);  // the root's description
        b.insert(b.end(), static_cast<std::size_t>(members), kObjectNull);
    }
    b.push_back(kMessageEnd);
    return b;
}

}  // namespace loopvard::test
