#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A JSON value read from a file. Objects keep their members in file order.
// (The core JsonValue is only written.)
class JsonNode {
public:
    using Array = std::vector<JsonNode>;
    using Object = std::vector<std::pair<std::string, JsonNode>>;

    JsonNode() = default;  // null
    explicit JsonNode(bool value) : data_(value) {}
    explicit JsonNode(double value) : data_(value) {}
    explicit JsonNode(std::string value) : data_(std::move(value)) {}
    explicit JsonNode(Array value) : data_(std::move(value)) {}
    explicit JsonNode(Object value) : data_(std::move(value)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    const bool* boolean() const { return std::get_if<bool>(&data_); }
    const double* number() const { return std::get_if<double>(&data_); }
    const std::string* string() const { return std::get_if<std::string>(&data_); }
    const Array* array() const { return std::get_if<Array>(&data_); }
    const Object* object() const { return std::get_if<Object>(&data_); }

    // The first member of that name of an object; null for anything else.
    const JsonNode* Find(std::string_view name) const;
    // A whole number that an int64 holds exactly, else nothing.
    std::optional<std::int64_t> integer() const;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

// Parses one JSON document; nothing when the text is not well-formed JSON.
// Nesting deeper than 64 levels is refused.
std::optional<JsonNode> ParseJson(std::string_view text);

}  // namespace engine
