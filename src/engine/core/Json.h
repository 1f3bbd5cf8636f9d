#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A small JSON value for writing inspectable state. Objects keep their keys
// in insertion order.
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

    // Compact text; non-finite numbers are written as null.
    std::string ToString() const;

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> v_;
};

}  // namespace engine
