#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A small JSON value: built in code and written as compact text (inspectable
// state, data files), or read from text with ParseJson. Objects keep their
// keys in insertion (file) order.
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;  // null
    JsonValue(std::nullptr_t) {}
    JsonValue(bool v) : v_(v) {}
    JsonValue(int v) : v_(static_cast<std::int64_t>(v)) {}
    JsonValue(std::int64_t v) : v_(v) {}
    JsonValue(double v) : v_(v) {}
    JsonValue(float v) : v_(static_cast<double>(v)) {}
    JsonValue(const char* v) : v_(std::string(v)) {}
    JsonValue(std::string v) : v_(std::move(v)) {}
    JsonValue(Array v) : v_(std::move(v)) {}
    JsonValue(Object v) : v_(std::move(v)) {}

    static JsonValue MakeObject() { return JsonValue(Object{}); }
    static JsonValue MakeArray() { return JsonValue(Array{}); }
    // On an object: sets (or replaces) a key. On an array: ignored key, appended.
    JsonValue& Set(const std::string& key, JsonValue value);
    JsonValue& Push(JsonValue value);

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(v_); }
    const bool* boolean() const { return std::get_if<bool>(&v_); }
    const std::string* string() const { return std::get_if<std::string>(&v_); }
    const Array* array() const { return std::get_if<Array>(&v_); }
    const Object* object() const { return std::get_if<Object>(&v_); }
    // Any number, whole or not; nothing for other values.
    std::optional<double> number() const;
    // A whole number that an int64 holds exactly, else nothing.
    std::optional<std::int64_t> integer() const;
    // The first member of that name of an object; null for anything else.
    const JsonValue* Find(std::string_view name) const;

    // Compact text; non-finite numbers are written as null.
    std::string ToString() const;

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> v_;
};

// Parses one JSON document; nothing when the text is not well-formed JSON.
// Numbers are read as doubles. Nesting deeper than 64 levels is refused.
std::optional<JsonValue> ParseJson(std::string_view text);

// JSON text pieces for hand-built lines (the desktop service logs).
std::string JsonQuote(std::string_view text);
// Always shows a fraction or exponent, so a double reads back as a double
// and never as an integer; non-finite values have no JSON form and are null.
std::string JsonDouble(double value);

}  // namespace engine
