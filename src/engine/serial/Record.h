#pragma once

// Typed access to plain records in the shapes the .NET formatter gives them:
// int, bool, float and DateTime members, strings, one-dimensional arrays,
// rank-2 integer grids and the core library's generic List<T>, float arrays
// included.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Document.h"

namespace engine::serial {

// The identity of .NET's core library, as its type names carry it.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The name .NET gives List<T> for an element type such as "System.Int32".
std::string ListClassName(std::string_view elementType);

// An integer array of any rank; a 1 x 3 grid has lengths {1, 3}.
struct Int32Grid {
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> cells;  // row-major

    bool operator==(const Int32Grid&) const = default;
};

// Builds one class record member by member, in declaration order. A none
// value is written as a null reference.
class RecordBuilder {
public:
    RecordBuilder(Document& doc, std::string className, std::string library);

    NodeId node() const { return node_; }

    RecordBuilder& int32(std::string name, std::int32_t value);
    RecordBuilder& boolean(std::string name, bool value);
    RecordBuilder& single(std::string name, float value);
    RecordBuilder& dateTime(std::string name, std::uint64_t raw);
    RecordBuilder& string(std::string name, const std::optional<std::string>& value);
    RecordBuilder& booleanArray(std::string name, const std::optional<std::vector<bool>>& value);
    RecordBuilder& dateTimeArray(std::string name,
                                 const std::optional<std::vector<std::uint64_t>>& value);
    RecordBuilder& singleArray(std::string name, const std::optional<std::vector<float>>& value);
    RecordBuilder& int32List(std::string name,
                             const std::optional<std::vector<std::int32_t>>& value);
    RecordBuilder& stringList(std::string name,
                              const std::optional<std::vector<std::string>>& value);
    RecordBuilder& int32GridList(std::string name,
                                 const std::optional<std::vector<Int32Grid>>& value);
    // List<Single[]>
    RecordBuilder& singleArrayList(std::string name,
                                   const std::optional<std::vector<std::vector<float>>>& value);

private:
    void add(std::string name, TypeInfo type, Value value);

    Document& doc_;
    NodeId node_;
};

// Reads the members of one class record by name. A member the record lacks
// reads as zero, false or none (the formatter's own rule for members added
// later); a member of another shape makes the view invalid, with the reason.
class RecordView {
public:
    RecordView(const Document& doc, NodeId node);

    bool valid() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Empty when the node is no class record.
    const std::string& className() const;

    std::int32_t int32(std::string_view name);
    bool boolean(std::string_view name);
    float single(std::string_view name);
    std::uint64_t dateTime(std::string_view name);
    std::optional<std::string> string(std::string_view name);
    std::optional<std::vector<bool>> booleanArray(std::string_view name);
    std::optional<std::vector<std::uint64_t>> dateTimeArray(std::string_view name);
    std::optional<std::vector<float>> singleArray(std::string_view name);
    std::optional<std::vector<std::int32_t>> int32List(std::string_view name);
    // A null element reads as an empty string, so the list keeps its length.
    std::optional<std::vector<std::string>> stringList(std::string_view name);
    // A null element, or one that is no integer array, reads as a grid
    // without lengths.
    std::optional<std::vector<Int32Grid>> int32GridList(std::string_view name);
    // A null element reads as an empty array; one that is no float array
    // makes the view invalid.
    std::optional<std::vector<std::vector<float>>> singleArrayList(std::string_view name);

private:
    const Primitive* primitive(std::string_view name, PrimitiveType type);
    // The member's value when present and not null.
    const Value* reference(std::string_view name);
    const ArrayNode* array(std::string_view name, PrimitiveType element);
    // The first _size elements of a List<T> record.
    std::optional<std::vector<Value>> listItems(std::string_view name);
    void fail(std::string_view name, std::string_view why);

    const Document& doc_;
    const ClassNode* cls_;
    std::string error_;
};

}  // namespace engine::serial
