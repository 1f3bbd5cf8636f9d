/*
 * Builds and reads the pieces of a document: type descriptions, primitives, references and nodes.
 * The factory functions set the fields their kind uses and leave the rest at their defaults. Nodes
 * go into one vector and point at each other by index, so a node can be referred to before its
 * contents are complete.
 */
#include "engine/serial/Document.h"

#include <bit>

namespace engine::serial {
namespace {

TypeInfo OfKind(BinaryType binaryType) {
    TypeInfo t;
    t.binaryType = binaryType;
    return t;
}

Primitive Make(PrimitiveType type, std::uint64_t bits) {
    Primitive p;
    p.type = type;
    p.bits = bits;
    return p;
}

}  // namespace

bool IsPrimitiveType(std::uint8_t code) {
    // Code 4 is a gap in PrimitiveType, so it is refused although it lies inside the range.
    return code >= 1 && code <= 16 && code != 4;
}

TypeInfo TypeInfo::Primitive(PrimitiveType type) {
    TypeInfo t = OfKind(BinaryType::Primitive);
    t.primitive = type;
    return t;
}
TypeInfo TypeInfo::PrimitiveArray(PrimitiveType type) {
    TypeInfo t = OfKind(BinaryType::PrimitiveArray);
    t.primitive = type;
    return t;
}
TypeInfo TypeInfo::String() {
    return OfKind(BinaryType::String);
}
TypeInfo TypeInfo::Object() {
    return OfKind(BinaryType::Object);
}
TypeInfo TypeInfo::StringArray() {
    return OfKind(BinaryType::StringArray);
}
TypeInfo TypeInfo::ObjectArray() {
    return OfKind(BinaryType::ObjectArray);
}
TypeInfo TypeInfo::SystemClass(std::string name) {
    TypeInfo t = OfKind(BinaryType::SystemClass);
    t.className = std::move(name);
    return t;
}
TypeInfo TypeInfo::Class(std::string name, std::string library) {
    TypeInfo t = OfKind(BinaryType::Class);
    t.className = std::move(name);
    t.library = std::move(library);
    return t;
}

Primitive Primitive::Boolean(bool value) {
    return Make(PrimitiveType::Boolean, value ? 1u : 0u);
}
Primitive Primitive::Int32(std::int32_t value) {
    // Widening through int64 copies the sign upwards: -1 sets all 64 bits, so asInt64() gives -1
    // as well as asInt32().
    return Make(PrimitiveType::Int32, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}
Primitive Primitive::Int64(std::int64_t value) {
    return Make(PrimitiveType::Int64, static_cast<std::uint64_t>(value));
}
Primitive Primitive::Single(float value) {
    // The pattern fills the low 32 bits and leaves the high ones zero: 1.0f is kept as 0x3f800000.
    return Make(PrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}
Primitive Primitive::Double(double value) {
    return Make(PrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
}
Primitive Primitive::DateTime(std::uint64_t raw) {
    return Make(PrimitiveType::DateTime, raw);
}

float Primitive::asSingle() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}
double Primitive::asDouble() const {
    return std::bit_cast<double>(bits);
}

Value Value::Of(Primitive primitive) {
    Value v;
    v.value_ = std::move(primitive);
    return v;
}

Value Value::Ref(NodeId node) {
    Value v;
    v.value_ = node;
    return v;
}

std::optional<NodeId> Value::node() const {
    if (const NodeId* id = std::get_if<NodeId>(&value_)) {
        return *id;
    }
    return std::nullopt;
}

const Member* ClassNode::find(std::string_view memberName) const {
    // A linear search in stream order: with duplicate names the first member wins.
    for (const Member& m : members) {
        if (m.name == memberName) {
            return &m;
        }
    }
    return nullptr;
}

NodeId Document::add(Node node) {
    nodes_.push_back(std::move(node));
    // The id is the index just filled, so the first node gets 0. Growing the vector can move the
    // nodes, so references to them do not outlast an add.
    return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId Document::addString(std::string text) {
    return add(StringNode{std::move(text)});
}

}  // namespace engine::serial
