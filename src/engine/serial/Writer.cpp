/*
 * Turns a Document into the bytes of an MS-NRBF stream. Write makes one Emitter per call; it
 * writes the header and the root's record, then drains a queue of objects that earlier records
 * only referred to, and closes with an end mark. Objects and libraries draw their ids from one
 * counter when first needed, so a reference can carry the id of an object whose record comes
 * later. Two sets of node ids keep an object from being written or queued twice, which is also
 * what ends cycles. A document that breaks a rule throws WriteError, which Write turns into an
 * error text.
 */
#include "engine/serial/Writer.h"

#include <deque>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/serial/RecordType.h"

namespace engine::serial {
namespace {

// Write catches this type alone, so other exceptions, such as std::bad_alloc, pass on to its
// caller.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) {
    throw WriteError(what);
}

// Good for one run: the output is moved away at the end and the id, class and written tables are
// not reset. It holds a reference to the document and pointers to its class nodes, so the document
// must outlive it and stay unchanged meanwhile.
class Emitter {
public:
    explicit Emitter(const Document& doc) : doc_(doc) {}

    std::vector<std::uint8_t> run() {
        if (doc_.root >= doc_.size()) {
            Fail("document has no root");
        }
        // Taken before any other id, so the root is 1 and the header can name it ahead of its
        // record.
        const std::int32_t rootId = idOf(doc_.root);
        record(RecordType::SerializedStreamHeader);
        i32(rootId);
        // The rest of the header is fixed: its own id, then major version 1 and minor version 0 of
        // the format.
        i32(-1);
        i32(1);
        i32(0);
        topLevel(doc_.root);
        // Writing one object may queue more, so the loop tests the queue afresh on each turn.
        while (!queue_.empty()) {
            const NodeId next = queue_.front();
            queue_.pop_front();
            topLevel(next);
        }
        record(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    // --- bytes ---
    void u8(std::uint8_t v) { out_.push_back(v); }
    // Writes the low n bytes of v, lowest first: 0x1234 with n = 2 gives 34 12. Higher bits are
    // dropped without a check.
    void le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) {
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    void i32(std::int32_t v) { le(static_cast<std::uint32_t>(v), 4); }
    void record(RecordType type) { u8(static_cast<std::uint8_t>(type)); }

    // Writes the length in bytes, seven bits at a time from the low end, with the top bit set on
    // each length byte except the last, then the string's bytes unchanged. A length of 300 gives
    // ac 02: the low seven bits are 0x2c, plus 0x80, and 300 >> 7 is 2. An empty string still
    // writes one zero byte, hence the do-while.
    void text(const std::string& s) {
        // The limit is the largest signed 32-bit value, so the narrowing below loses nothing.
        if (s.size() > 0x7fffffffu) {
            Fail("string is too long");
        }
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n != 0) {
                b |= 0x80;
            }
            u8(b);
        } while (n != 0);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Writes one code point as one to four bytes with no length before it. 0xe9 gives c3 a9: 0xe9
    // >> 6 is 3 and its low six bits are 0x29.
    void utf8(std::uint32_t cp) {
        if (cp < 0x80) {
            u8(static_cast<std::uint8_t>(cp));
        } else if (cp < 0x800) {
            u8(static_cast<std::uint8_t>(0xc0 | (cp >> 6)));
            u8(static_cast<std::uint8_t>(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            u8(static_cast<std::uint8_t>(0xe0 | (cp >> 12)));
            u8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
            u8(static_cast<std::uint8_t>(0x80 | (cp & 0x3f)));
        } else if (cp < 0x110000) {
            u8(static_cast<std::uint8_t>(0xf0 | (cp >> 18)));
            u8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3f)));
            u8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
            u8(static_cast<std::uint8_t>(0x80 | (cp & 0x3f)));
        } else {
            Fail("character out of range");
        }
    }

    // Writes the bare value. A reader learns the type from the class or array metadata, or from
    // the byte referenceValue puts in front, so a value of another type could differ in width and
    // shift everything read after it.
    void primitive(const Primitive& p, PrimitiveType declared) {
        if (p.type != declared) {
            Fail("primitive of the wrong type");
        }
        switch (p.type) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
                le(p.bits, 1);
                break;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                le(p.bits, 2);
                break;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                le(p.bits, 4);
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                le(p.bits, 8);
                break;
            case PrimitiveType::Char:
                // A character has no fixed width; its lead byte tells the reader how many follow.
                utf8(static_cast<std::uint32_t>(p.bits));
                break;
            case PrimitiveType::Decimal:
                text(p.decimal);
                break;
        }
    }

    // --- ids ---
    std::int32_t nextId() { return next_++; }

    // Gives a node its id on the first request and the same one afterwards; emplace leaves an
    // existing entry alone. Having an id does not mean the record is written, which written_
    // tracks.
    std::int32_t idOf(NodeId node) {
        auto [it, fresh] = ids_.emplace(node, 0);
        if (fresh) {
            it->second = nextId();
        }
        return it->second;
    }

    // On first sight of a name this writes the library's record on the spot. Call it before
    // starting another record, or the library would land in the middle of that one.
    std::int32_t libraryId(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) {
            return it->second;
        }
        const std::int32_t id = nextId();
        libraries_.emplace(name, id);
        record(RecordType::BinaryLibrary);
        i32(id);
        text(name);
        return id;
    }

    const Node& node(NodeId id) const {
        if (id >= doc_.size()) {
            Fail("reference to a missing node");
        }
        return doc_[id];
    }

    // --- records ---
    void topLevel(NodeId id) {
        // Marked before the body is written, so an object that refers to itself is not queued
        // again.
        if (!written_.insert(id).second) {
            return;
        }
        const Node& n = node(id);
        if (const auto* cls = std::get_if<ClassNode>(&n)) {
            classRecord(id, *cls);
        } else if (const auto* str = std::get_if<StringNode>(&n)) {
            record(RecordType::BinaryObjectString);
            i32(idOf(id));
            text(str->text);
        } else {
            arrayRecord(id, std::get<ArrayNode>(n));
        }
    }

    // Adds what the one-byte kind leaves open: which primitive, or which class. The remaining
    // kinds write nothing.
    void additionalInfo(const TypeInfo& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                u8(static_cast<std::uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                text(t.className);
                break;
            case BinaryType::Class:
                text(t.className);
                // The lookup relies on classRecord and arrayRecord having called libraryId for
                // this name before their record began.
                i32(libraries_.at(t.library));
                break;
            default:
                break;
        }
    }

    void classRecord(NodeId id, const ClassNode& cls) {
        // libraries named by the class and its members go before the record
        std::int32_t library = 0;
        if (!cls.library.empty()) {
            library = libraryId(cls.library);
        }
        for (const Member& m : cls.members) {
            if (m.type.binaryType == BinaryType::Class) {
                libraryId(m.type.library);
            }
        }
        // The id already exists by now: run gave the root its own, and other classes got theirs
        // when first referenced.
        const std::int32_t objectId = idOf(id);
        // The library is part of the key, so classes of one name from two libraries keep separate
        // metadata.
        const auto key = std::make_pair(cls.name, cls.library);
        auto meta = metas_.find(key);
        if (meta != metas_.end()) {
            // The short record has no member names or types. A reader applies those of the first
            // object, so a different layout would be misread.
            if (!sameLayout(*meta->second.first, cls)) {
                Fail("class " + cls.name + " is written with two member layouts");
            }
            record(RecordType::ClassWithId);
            i32(objectId);
            i32(meta->second.second);
        } else {
            metas_.emplace(key, std::make_pair(&cls, objectId));
            record(cls.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                       : RecordType::ClassWithMembersAndTypes);
            i32(objectId);
            text(cls.name);
            i32(static_cast<std::int32_t>(cls.members.size()));
            // Names, kinds and details each get their own pass, because the format groups them by
            // column and not by member.
            for (const Member& m : cls.members) {
                text(m.name);
            }
            for (const Member& m : cls.members) {
                u8(static_cast<std::uint8_t>(m.type.binaryType));
            }
            for (const Member& m : cls.members) {
                additionalInfo(m.type);
            }
            if (!cls.library.empty()) {
                i32(library);
            }
        }
        // Values follow either form of record, in member order and without names. Primitives go
        // bare because the metadata gives their type; other values start with a record type of
        // their own.
        for (const Member& m : cls.members) {
            if (m.type.binaryType == BinaryType::Primitive) {
                const Primitive* p = m.value.primitive();
                if (p == nullptr) {
                    Fail("member " + m.name + " needs a primitive value");
                }
                primitive(*p, m.type.primitive);
            } else {
                referenceValue(m.value);
            }
        }
    }

    static bool sameLayout(const ClassNode& a, const ClassNode& b) {
        if (a.members.size() != b.members.size()) {
            return false;
        }
        // Order counts, since values are matched to members by position alone.
        for (std::size_t i = 0; i < a.members.size(); ++i) {
            if (a.members[i].name != b.members[i].name ||
                !(a.members[i].type == b.members[i].type)) {
                return false;
            }
        }
        return true;
    }

    // A value held by a record: null, a boxed primitive, a string written at
    // its first use, or a reference to an object written later.
    void referenceValue(const Value& v) {
        if (v.isNull()) {
            record(RecordType::ObjectNull);
            return;
        }
        if (const Primitive* p = v.primitive()) {
            record(RecordType::MemberPrimitiveTyped);
            u8(static_cast<std::uint8_t>(p->type));
            primitive(*p, p->type);
            return;
        }
        const NodeId target = *v.node();
        const Node& n = node(target);
        // Only a string's first use goes inline; topLevel marks it, so later uses become
        // references. Classes and arrays wait in the queue, so a long chain of objects does not
        // deepen the call stack.
        if (std::holds_alternative<StringNode>(n) && !written_.contains(target)) {
            topLevel(target);
            return;
        }
        record(RecordType::MemberReference);
        i32(idOf(target));
        // written_ covers objects already begun, the root among them, and queued_ those still
        // waiting.
        if (!written_.contains(target) && queued_.insert(target).second) {
            queue_.push_back(target);
        }
    }

    void arrayRecord(NodeId id, const ArrayNode& arr) {
        // Lengths 2 and 3 call for 6 items; a zero length calls for none.
        std::size_t total = 1;
        for (std::int32_t len : arr.lengths) {
            if (len < 0) {
                Fail("negative array length");
            }
            total *= static_cast<std::size_t>(len);
        }
        // Without lengths the product would stay 1 and match a single item, so that case is
        // refused on its own.
        if (arr.lengths.empty() || total != arr.items.size()) {
            Fail("array lengths do not match its items");
        }
        const std::int32_t objectId = idOf(id);
        const BinaryType elem = arr.element.binaryType;
        // The compact records hold one length and no shape, so other arrays need the general
        // BinaryArray record.
        const bool single = arr.shape == ArrayShape::Single && arr.lengths.size() == 1;
        if (single && elem == BinaryType::Primitive) {
            record(RecordType::ArraySinglePrimitive);
            i32(objectId);
            i32(arr.lengths[0]);
            u8(static_cast<std::uint8_t>(arr.element.primitive));
        } else if (single && (elem == BinaryType::String || elem == BinaryType::Object)) {
            record(elem == BinaryType::String ? RecordType::ArraySingleString
                                              : RecordType::ArraySingleObject);
            i32(objectId);
            i32(arr.lengths[0]);
        } else {
            if (elem == BinaryType::Class) {
                libraryId(arr.element.library);
            }
            record(RecordType::BinaryArray);
            i32(objectId);
            u8(static_cast<std::uint8_t>(arr.shape));
            i32(static_cast<std::int32_t>(arr.lengths.size()));
            for (std::int32_t len : arr.lengths) {
                i32(len);
            }
            u8(static_cast<std::uint8_t>(elem));
            additionalInfo(arr.element);
        }
        // Primitive items are packed with no record around them, which leaves no way to express a
        // null.
        if (elem == BinaryType::Primitive) {
            for (const Value& v : arr.items) {
                const Primitive* p = v.primitive();
                if (p == nullptr) {
                    Fail("primitive array holds a non-primitive");
                }
                primitive(*p, arr.element.primitive);
            }
            return;
        }
        // Runs of nulls collapse into one record: 2 to 255 take a one-byte count, longer runs four
        // bytes. For a, null, null, null, b the index goes 0, 1, 4, and the middle step writes a
        // count of 3.
        for (std::size_t i = 0; i < arr.items.size();) {
            std::size_t nulls = 0;
            while (i + nulls < arr.items.size() && arr.items[i + nulls].isNull()) {
                ++nulls;
            }
            if (nulls == 0) {
                referenceValue(arr.items[i++]);
                continue;
            }
            if (nulls == 1) {
                record(RecordType::ObjectNull);
            } else if (nulls < 256) {
                record(RecordType::ObjectNullMultiple256);
                u8(static_cast<std::uint8_t>(nulls));
            } else {
                record(RecordType::ObjectNullMultiple);
                i32(static_cast<std::int32_t>(nulls));
            }
            i += nulls;
        }
    }

    const Document& doc_;
    std::vector<std::uint8_t> out_;
    // Shared by objects and libraries, so their ids cannot collide.
    std::int32_t next_ = 1;
    std::unordered_map<NodeId, std::int32_t> ids_;
    std::map<std::string, std::int32_t> libraries_;
    // Class name and library, mapped to the first node written for that class and its object id.
    std::map<std::pair<std::string, std::string>, std::pair<const ClassNode*, std::int32_t>> metas_;
    std::unordered_set<NodeId> written_;
    std::unordered_set<NodeId> queued_;
    std::deque<NodeId> queue_;
};

}  // namespace

// A refused document yields no bytes at all, since the partial buffer goes away with the Emitter.
WriteResult Write(const Document& document) {
    try {
        return {Emitter(document).run(), {}};
    } catch (const WriteError& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace engine::serial
