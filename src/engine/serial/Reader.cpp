/*
 * Decodes a byte stream into a Document in one forward pass, then fills in the references. Read()
 * runs a Parser, whose run() checks the header and hands object records to object(); class and
 * array bodies call recordValue(), which calls object() again for nested ones. References wait in
 * pending_, since a target may come later in the stream, and resolve() sets them once the end
 * record is met. Counts taken from the stream are checked before memory is reserved for them. Bad
 * input throws ParseError, which Read() turns into an error result.
 */
#include "engine/serial/Reader.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/serial/RecordType.h"

namespace engine::serial {
namespace {

// Keeps bad input apart from other exceptions: Read() catches this type alone, so a std::bad_alloc
// still reaches its caller.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) {
    throw ParseError(what);
}

// Member names and types of a class, shared by later ClassWithId records.
struct ClassMeta {
    std::string name;
    std::string library;
    // Runs in parallel with memberTypes: entry i of both describes the same member.
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;
    std::size_t decodedSize = 0;  // what one ClassNode of this class takes
};

// Where a reference waits for its target: member or element `index` of `node`.
struct PendingRef {
    NodeId node;
    std::size_t index;
    // An object id from the stream, not a NodeId; resolve() translates it through ids_.
    std::int32_t target;
};

class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : bytes_(bytes), limits_(limits) {}

    Document run() {
        if (u8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail("stream does not start with a header");
        }
        // The header names the root before any object has been read, so the id is kept and looked
        // up after the loop.
        const std::int32_t rootId = i32();
        i32();  // header id
        const std::int32_t major = i32();
        const std::int32_t minor = i32();
        if (major != 1 || minor != 0) {
            Fail("unsupported stream version " + std::to_string(major) + "." +
                 std::to_string(minor));
        }
        for (;;) {
            const std::uint8_t type = u8();
            if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
                break;
            }
            if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                library();
                continue;
            }
            // Nested objects are consumed while their owner is read, so this loop meets just the
            // outermost ones, which start at depth 0.
            if (!object(type, 0)) {
                Fail("record " + std::to_string(type) + " cannot stand at the top level");
            }
        }
        resolve();
        auto root = ids_.find(rootId);
        if (root == ids_.end()) {
            Fail("root object " + std::to_string(rootId) + " is missing");
        }
        doc_.root = root->second;
        // Moves the document out of the parser instead of copying it, so run() can be called just
        // once.
        return std::move(doc_);
    }

private:
    // --- bytes ---
    std::size_t remaining() const { return bytes_.size() - pos_; }

    void need(std::size_t n) const {
        // pos_ moves forward only after this check, so it never passes the end and remaining()
        // cannot wrap. Comparing n with what is left also avoids the overflow that pos_ + n could
        // have.
        if (n > remaining()) {
            Fail("stream ends early at byte " + std::to_string(pos_));
        }
    }

    std::uint64_t le(std::size_t n) {
        need(n);
        // The lowest byte comes first, whatever the host's byte order: 2c 01 00 00 gives 0x2c +
        // (0x01 << 8) = 300. n may be at most 8, the width of the result.
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
        }
        pos_ += n;
        return v;
    }

    std::uint8_t u8() { return static_cast<std::uint8_t>(le(1)); }
    std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(le(4))); }

    std::int32_t count(const char* what) {
        const std::int32_t n = i32();
        // Callers cast the result to size_t, where -1 would become an enormous length, so negative
        // counts stop here.
        if (n < 0) {
            Fail(std::string("negative ") + what);
        }
        return n;
    }

    std::string text() {
        std::uint32_t length = 0;
        // The length comes in groups of seven bits, lowest first, and a set top bit means another
        // byte follows. The bytes ac 02 give 0x2c + (2 << 7) = 44 + 256 = 300. Shifts run 0, 7,
        // 14, 21 and 28, so a sixth byte is refused before the shift could exceed the 32-bit
        // width.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                Fail("string length is too long");
            }
            const std::uint8_t b = u8();
            length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) {
                break;
            }
        }
        if (length > 0x7fffffffu) {
            Fail("string length is too long");
        }
        // Checked before the string is built, so a false length neither reads past the end nor
        // allocates for text that is not there.
        need(length);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    PrimitiveType primitiveType() {
        const std::uint8_t code = u8();
        if (!IsPrimitiveType(code)) {
            Fail("unknown primitive type " + std::to_string(code));
        }
        return static_cast<PrimitiveType>(code);
    }

    Primitive primitive(PrimitiveType type) {
        Primitive p;
        p.type = type;
        switch (type) {
            case PrimitiveType::Boolean:
                // Any nonzero byte becomes 1, so that two true values compare equal bit for bit.
                p.bits = u8() != 0 ? 1 : 0;
                break;
            case PrimitiveType::Byte:
                p.bits = u8();
                break;
            case PrimitiveType::SByte:
                // The signed cast spreads the sign over all 64 bits, as Primitive::Int32 does:
                // byte fe becomes -2 and not 254. Int16 and Int32 below do the same, while the
                // unsigned types keep zeros above their value.
                p.bits = static_cast<std::uint64_t>(static_cast<std::int8_t>(u8()));
                break;
            case PrimitiveType::Int16:
                p.bits = static_cast<std::uint64_t>(static_cast<std::int16_t>(le(2)));
                break;
            case PrimitiveType::UInt16:
                p.bits = le(2);
                break;
            case PrimitiveType::Int32:
                p.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(i32()));
                break;
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                p.bits = le(4);
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                p.bits = le(8);
                break;
            case PrimitiveType::Char:
                p.bits = utf8Char();
                break;
            case PrimitiveType::Decimal:
                p.decimal = text();
                break;
        }
        return p;
    }

    std::uint32_t utf8Char() {
        const std::uint8_t lead = u8();
        int extra = 0;
        // The lead byte tells how many bytes follow and gives the top bits; each following byte
        // adds six more. For c3 a9 the lead leaves 3 and one byte follows, so the result is (3 <<
        // 6) | 0x29 = 233. A lead below 0x80 is the character itself.
        std::uint32_t cp = lead;
        if (lead >= 0xf0 && lead < 0xf8) {
            extra = 3;
            cp = lead & 0x07;
        } else if (lead >= 0xe0) {
            extra = 2;
            cp = lead & 0x0f;
        } else if (lead >= 0xc0) {
            extra = 1;
            cp = lead & 0x1f;
        } else if (lead >= 0x80) {
            Fail("broken UTF-8 character");
        }
        // Leads from 0xf8 up fall into the 0xe0 branch above, so they have to be refused here,
        // before any following byte is read.
        if (lead >= 0xf8) {
            Fail("broken UTF-8 character");
        }
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = u8();
            if ((b & 0xc0) != 0x80) {
                Fail("broken UTF-8 character");
            }
            cp = (cp << 6) | (b & 0x3f);
        }
        return cp;
    }

    // Smallest number of bytes one element of this type takes in a stream.
    static std::size_t minSize(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                return 2;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                return 4;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return 8;
            // Boolean, Byte and SByte take exactly one byte. Char and Decimal vary in length but
            // need at least one, which for Decimal is its length prefix.
            default:
                return 1;
        }
    }

    // --- budget ---
    void spendValues(std::size_t n) {
        // values_ never exceeds the limit, so the subtraction cannot wrap, and no sum is formed
        // that could overflow. With a limit of 100 and 90 spent, 10 more pass and 11 fail.
        // spendBytes() works the same way.
        if (n > limits_.maxValues - values_) {
            Fail("stream holds more values than allowed");
        }
        values_ += n;
    }

    void spendBytes(std::size_t n) {
        if (n > limits_.maxDecodedBytes - decodedBytes_) {
            Fail("stream decodes to more than " + std::to_string(limits_.maxDecodedBytes) +
                 " bytes");
        }
        decodedBytes_ += n;
    }

    static std::size_t decodedSize(const ClassMeta& meta) {
        // Counts the text and Member entries that each instance copies. The node itself is charged
        // separately in addNode().
        std::size_t size = meta.name.size() + meta.library.size();
        for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
            const TypeInfo& type = meta.memberTypes[i];
            size += sizeof(Member) + meta.memberNames[i].size() + type.className.size() +
                    type.library.size();
        }
        return size;
    }

    NodeId addNode(std::int32_t streamId, Node node) {
        if (streamId == 0) {
            Fail("object id 0");
        }
        if (doc_.size() >= limits_.maxNodes) {
            Fail("stream holds more objects than allowed");
        }
        spendBytes(sizeof(Node));
        // The id is registered with the index that add() is about to hand out, so nothing may be
        // added to doc_ between this line and the return.
        if (!ids_.emplace(streamId, static_cast<NodeId>(doc_.size())).second) {
            Fail("object id " + std::to_string(streamId) + " is used twice");
        }
        return doc_.add(std::move(node));
    }

    // --- records ---
    void library() {
        const std::int32_t id = i32();
        std::string name = text();
        if (!libraries_.emplace(id, std::move(name)).second) {
            Fail("library id " + std::to_string(id) + " is used twice");
        }
    }

    const std::string& libraryName(std::int32_t id) const {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) {
            Fail("unknown library id " + std::to_string(id));
        }
        return it->second;
    }

    TypeInfo additionalInfo(BinaryType type) {
        switch (type) {
            case BinaryType::Primitive:
                return TypeInfo::Primitive(primitiveType());
            case BinaryType::PrimitiveArray:
                return TypeInfo::PrimitiveArray(primitiveType());
            case BinaryType::SystemClass:
                return TypeInfo::SystemClass(text());
            case BinaryType::Class: {
                // The name is read in a statement of its own because the order in which call
                // arguments are evaluated is not fixed; the library id must be read after it.
                std::string name = text();
                return TypeInfo::Class(std::move(name), libraryName(i32()));
            }
            case BinaryType::String:
                return TypeInfo::String();
            case BinaryType::Object:
                return TypeInfo::Object();
            case BinaryType::StringArray:
                return TypeInfo::StringArray();
            case BinaryType::ObjectArray:
                return TypeInfo::ObjectArray();
        }
        Fail("unknown member type");
    }

    BinaryType binaryType() {
        const std::uint8_t code = u8();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            Fail("unknown member type " + std::to_string(code));
        }
        return static_cast<BinaryType>(code);
    }

    // Reads the record of type `type` if it is an object (class, string or
    // array) and returns its node; nullopt for any other known record.
    std::optional<NodeId> object(std::uint8_t type, std::size_t depth) {
        // Bounds the recursion through classBody(), arrayBody() and recordValue(), and with it the
        // use of the call stack. With a maxDepth of 2, objects at depths 0, 1 and 2 are read and
        // one at depth 3 fails.
        if (depth > limits_.maxDepth) {
            Fail("objects are nested too deeply");
        }
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithId: {
                const std::int32_t id = i32();
                // The second number is the id of the earlier object whose record carried the full
                // class description, as metas_ is keyed by that object's id.
                auto meta = metas_.find(i32());
                if (meta == metas_.end()) {
                    Fail("class of object " + std::to_string(id) + " refers to unknown metadata");
                }
                return classBody(id, meta->second, depth);
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                const std::int32_t id = i32();
                ClassMeta meta;
                meta.name = text();
                const std::int32_t n = count("member count");
                // Both checks come before the reserves: a record that claims a million members
                // fails at once unless two million bytes are left for them.
                spendValues(static_cast<std::size_t>(n));
                need(static_cast<std::size_t>(n) * 2);  // a name and a type byte each
                meta.memberNames.reserve(static_cast<std::size_t>(n));
                for (std::int32_t i = 0; i < n; ++i) {
                    meta.memberNames.push_back(text());
                }
                // The type bytes of all members stand together, ahead of the extra details some
                // types need, so they are collected first and completed in a second loop.
                std::vector<BinaryType> kinds;
                kinds.reserve(static_cast<std::size_t>(n));
                for (std::int32_t i = 0; i < n; ++i) {
                    kinds.push_back(binaryType());
                }
                meta.memberTypes.reserve(static_cast<std::size_t>(n));
                for (BinaryType k : kinds) {
                    meta.memberTypes.push_back(additionalInfo(k));
                }
                if (type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
                    meta.library = libraryName(i32());
                }
                // Has to wait until the library is set, since its name is part of the size.
                meta.decodedSize = decodedSize(meta);
                spendBytes(meta.decodedSize);  // the description itself
                // Stored before the body is read, so that a member may already hold another object
                // of the same class, as in a linked list. The reference passed on stays valid
                // while nested classes are added, because an unordered_map does not move its
                // elements when it grows.
                auto [it, fresh] = metas_.emplace(id, std::move(meta));
                if (!fresh) {
                    Fail("object id " + std::to_string(id) + " is used twice");
                }
                return classBody(id, it->second, depth);
            }
            case RecordType::BinaryObjectString: {
                const std::int32_t id = i32();
                std::string s = text();
                spendBytes(s.size());
                return addNode(id, StringNode{std::move(s)});
            }
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t id = i32();
                const std::int32_t n = count("array length");
                const PrimitiveType p = primitiveType();
                return arrayBody(id, ArrayShape::Single, {n}, TypeInfo::Primitive(p), depth);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const std::int32_t id = i32();
                const std::int32_t n = count("array length");
                const bool strings =
                    type == static_cast<std::uint8_t>(RecordType::ArraySingleString);
                return arrayBody(id, ArrayShape::Single, {n},
                                 strings ? TypeInfo::String() : TypeInfo::Object(), depth);
            }
            case RecordType::BinaryArray:
                return binaryArray(depth);
            case RecordType::SerializedStreamHeader:
            case RecordType::MemberPrimitiveTyped:
            case RecordType::MemberReference:
            case RecordType::ObjectNull:
            case RecordType::MessageEnd:
            case RecordType::BinaryLibrary:
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                return std::nullopt;
        }
        // Reached by a byte that matches none of the cases, since the cast above does not check
        // it.
        Fail("unsupported record type " + std::to_string(type));
    }

    NodeId classBody(std::int32_t id, const ClassMeta& meta, std::size_t depth) {
        spendValues(meta.memberNames.size());
        // Charged again for each object: a ClassWithId record needs just nine bytes before its
        // values, yet its node gets a full copy of the names and types.
        spendBytes(meta.decodedSize);
        ClassNode cls{.name = meta.name, .library = meta.library, .members = {}};
        cls.members.reserve(meta.memberNames.size());
        for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
            cls.members.push_back({meta.memberNames[i], meta.memberTypes[i], Value()});
        }
        // The node is added with null members before their values are read. Nested references need
        // its NodeId to record where they wait, and it gets a lower id than the objects inside it.
        const NodeId node = addNode(id, std::move(cls));
        for (std::size_t i = 0; i < meta.memberTypes.size(); ++i) {
            const TypeInfo& memberType = meta.memberTypes[i];
            Value v = memberType.binaryType == BinaryType::Primitive
                          ? Value::Of(primitive(memberType.primitive))
                          : recordValue(node, i, depth, false).value;
            // The node is looked up anew for each member, because reading the value may have added
            // nodes and moved the vector's contents. A reference taken before the loop could
            // dangle.
            std::get<ClassNode>(doc_[node]).members[i].value = std::move(v);
        }
        return node;
    }

    std::optional<NodeId> binaryArray(std::size_t depth) {
        const std::int32_t id = i32();
        const std::uint8_t shape = u8();
        if (shape > static_cast<std::uint8_t>(ArrayShape::Rectangular)) {
            Fail("arrays with lower bounds are not supported");
        }
        const std::int32_t rank = i32();
        // Bounds the loop below, which reads one length per dimension.
        if (rank < 1 || rank > 32) {
            Fail("array rank " + std::to_string(rank));
        }
        std::vector<std::int32_t> lengths;
        for (std::int32_t i = 0; i < rank; ++i) {
            lengths.push_back(count("array length"));
        }
        const TypeInfo element = additionalInfo(binaryType());
        return arrayBody(id, static_cast<ArrayShape>(shape), std::move(lengths), element, depth);
    }

    NodeId arrayBody(std::int32_t id, ArrayShape shape, std::vector<std::int32_t> lengths,
                     const TypeInfo& element, std::size_t depth) {
        std::size_t total = 1;
        for (std::int32_t len : lengths) {
            // Dividing the limit tests the product without forming it: with a limit of 100,
            // lengths 20 and 6 fail because 20 > 100 / 6 = 16. The test for zero avoids a division
            // by zero; a zero length makes the total 0, and the array is empty.
            if (len != 0 && total > limits_.maxValues / static_cast<std::size_t>(len)) {
                Fail("array is larger than allowed");
            }
            total *= static_cast<std::size_t>(len);
        }
        spendValues(total);
        spendBytes(total * sizeof(Value));
        const bool primitives = element.binaryType == BinaryType::Primitive;
        if (primitives) {
            // Refuses a length the remaining bytes cannot hold before room is reserved: 1000
            // Doubles need 8000 bytes.
            need(total * minSize(element.primitive));
        }
        ArrayNode arr{
            .shape = shape, .lengths = std::move(lengths), .element = element, .items = {}};
        const NodeId node = addNode(id, std::move(arr));
        std::vector<Value> items;
        if (primitives) {
            items.reserve(total);
            for (std::size_t i = 0; i < total; ++i) {
                items.push_back(Value::Of(primitive(element.primitive)));
            }
        } else {
            // Counts elements filled, not records read, since one null run can fill many. For a
            // total of 5, a string, a run of three nulls and a reference make three rounds, and
            // the reference gets index 4.
            while (items.size() < total) {
                Slot slot = recordValue(node, items.size(), depth, true);
                if (slot.nulls > total - items.size()) {
                    Fail("null run overruns its array");
                }
                if (slot.nulls > 0) {
                    // New elements are default values, which are null.
                    items.resize(items.size() + slot.nulls);
                } else {
                    items.push_back(std::move(slot.value));
                }
            }
        }
        // Elements are gathered in a local vector and stored at the end, with the node looked up
        // again since nested objects may have moved it. Until then the node's items are empty, so
        // references to its elements cannot be set while it is being read.
        std::get<ArrayNode>(doc_[node]).items = std::move(items);
        return node;
    }

    struct Slot {
        Value value;
        std::size_t nulls = 0;  // a run of nulls in an array
    };

    // A member or element value held as a record of its own.
    Slot recordValue(NodeId owner, std::size_t index, std::size_t depth, bool inArray) {
        std::uint8_t type = u8();
        // Library records may stand ahead of the object that names them. They are not values, so
        // they are registered and the next record is taken.
        while (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            library();
            type = u8();
        }
        switch (static_cast<RecordType>(type)) {
            case RecordType::ObjectNull:
                return {};
            case RecordType::MemberReference: {
                // Backward references wait here too, not just forward ones, so there is a single
                // path for shared objects, cycles and objects not yet read.
                pending_.push_back({owner, index, i32()});
                return {Value::Ref(kUnresolved), 0};
            }
            case RecordType::MemberPrimitiveTyped: {
                const PrimitiveType p = primitiveType();
                return {Value::Of(primitive(p)), 0};
            }
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!inArray) {
                    Fail("null run outside an array");
                }
                const std::size_t n =
                    type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)
                        ? static_cast<std::size_t>(count("null count"))
                        : u8();
                // A count of 0 marks a single value in Slot, so arrayBody() would store one null
                // for a run that holds none.
                if (n == 0) {
                    Fail("empty null run");
                }
                return {Value(), n};
            }
            default:
                break;
        }
        // The one place where depth grows: objects inside a class or an array are one level below
        // their owner.
        if (auto node = object(type, depth + 1)) {
            return {Value::Ref(*node), 0};
        }
        Fail("record " + std::to_string(type) + " cannot stand for a value");
    }

    void resolve() {
        // Runs after the last record, when each owner has its members or items in place and ids_
        // is complete. A target missing now is not in the stream at all.
        for (const PendingRef& ref : pending_) {
            auto it = ids_.find(ref.target);
            if (it == ids_.end()) {
                Fail("reference to unknown object " + std::to_string(ref.target));
            }
            Node& owner = doc_[ref.node];
            if (auto* cls = std::get_if<ClassNode>(&owner)) {
                cls->members[ref.index].value = Value::Ref(it->second);
            } else {
                // An owner that is not a class must be an array, because strings hold no values
                // and never reach recordValue() as owner.
                std::get<ArrayNode>(owner).items[ref.index] = Value::Ref(it->second);
            }
        }
    }

    // Marks a value whose reference still waits in pending_. After a successful read none is left,
    // as resolve() overwrites each of them or fails.
    static constexpr NodeId kUnresolved = 0xffffffffu;

    std::span<const std::uint8_t> bytes_;
    // Held by reference, and the bytes above as a view, so both must outlive the parser.
    const ReadLimits& limits_;
    std::size_t pos_ = 0;
    std::size_t values_ = 0;
    std::size_t decodedBytes_ = 0;
    Document doc_;
    std::unordered_map<std::int32_t, NodeId> ids_;
    // Libraries are numbered apart from objects: library 2 and object 2 can stand in the same
    // stream.
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, ClassMeta> metas_;
    std::vector<PendingRef> pending_;
};

}  // namespace

ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    try {
        // Each call gets a new parser, so budgets and id tables start empty, and a failed read
        // drops its half-built document.
        return {Parser(bytes, limits).run(), {}};
    } catch (const ParseError& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace engine::serial
