#pragma once

// The object graph of one MS-NRBF stream (the .NET binary formatter's form):
// class instances, strings and arrays held as nodes of a document, linked by
// node ids. A graph rather than a tree, so that shared and cyclic references
// in a stream cost nothing and cannot leak.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::serial {

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// True for the primitive type codes a value may carry.
bool IsPrimitiveType(std::uint8_t code);

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive, PrimitiveArray
    std::string className;                           // SystemClass, Class
    std::string library;                             // Class: the defining library

    static TypeInfo Primitive(PrimitiveType type);
    static TypeInfo PrimitiveArray(PrimitiveType type);
    static TypeInfo String();
    static TypeInfo Object();
    static TypeInfo StringArray();
    static TypeInfo ObjectArray();
    static TypeInfo SystemClass(std::string name);
    static TypeInfo Class(std::string name, std::string library);

    bool operator==(const TypeInfo&) const = default;
};

// One primitive value. Integers are kept as two's complement bits, floats as
// their bit patterns, DateTime and TimeSpan as their raw 64-bit values, Char
// as its code point and Decimal as its text.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;
    std::string decimal;

    static Primitive Boolean(bool value);
    static Primitive Int32(std::int32_t value);
    static Primitive Int64(std::int64_t value);
    static Primitive Single(float value);
    static Primitive Double(double value);
    static Primitive DateTime(std::uint64_t raw);

    bool asBoolean() const { return bits != 0; }
    std::int32_t asInt32() const { return static_cast<std::int32_t>(bits); }
    std::int64_t asInt64() const { return static_cast<std::int64_t>(bits); }
    float asSingle() const;
    double asDouble() const;

    bool operator==(const Primitive&) const = default;
};

using NodeId = std::uint32_t;

// A member's or an element's value: null, a primitive, or a node.
class Value {
public:
    Value() = default;
    static Value Null() { return Value(); }
    static Value Of(Primitive primitive);
    static Value Ref(NodeId node);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Primitive* primitive() const { return std::get_if<Primitive>(&value_); }
    std::optional<NodeId> node() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, Primitive, NodeId> value_;
};

struct Member {
    std::string name;
    TypeInfo type;
    Value value;
};

struct ClassNode {
    std::string name;
    std::string library;  // empty for a class of the core library
    std::vector<Member> members;

    const Member* find(std::string_view memberName) const;
};

struct StringNode {
    std::string text;  // UTF-8, as the stream holds it
};

enum class ArrayShape : std::uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

// Elements in row-major order; lengths has one entry per dimension.
struct ArrayNode {
    ArrayShape shape = ArrayShape::Single;
    std::vector<std::int32_t> lengths;
    TypeInfo element;
    std::vector<Value> items;
};

using Node = std::variant<ClassNode, StringNode, ArrayNode>;

class Document {
public:
    NodeId add(Node node);
    NodeId addString(std::string text);

    std::size_t size() const { return nodes_.size(); }
    Node& operator[](NodeId id) { return nodes_.at(id); }
    const Node& operator[](NodeId id) const { return nodes_.at(id); }

    // The node as that kind, or nullptr when it is another kind or absent.
    template <class T>
    const T* get(NodeId id) const {
        return id < nodes_.size() ? std::get_if<T>(&nodes_[id]) : nullptr;
    }
    template <class T>
    const T* get(const Value& value) const {
        auto id = value.node();
        return id ? get<T>(*id) : nullptr;
    }

    NodeId root = 0;

private:
    std::vector<Node> nodes_;
};

}  // namespace engine::serial
