/*
 * Builds, queries and writes JSON values. Lookups go through the variant and answer with nothing
 * on a type mismatch, while Set and Push leave a value of the wrong type unchanged. ToString walks
 * the tree recursively, using the same quoting and number helpers that serve hand-built lines.
 */
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The shortest text that reads back as the same double; null for the
// non-finite values, which JSON cannot hold.
std::string ShortestDouble(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return std::string(text, result.ptr);
}

}  // namespace

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string JsonDouble(double value) {
    std::string out = ShortestDouble(value);
    // 5.0 comes out as "5" and needs the ".0"; 0.5 and 1e+30 already show that they are doubles.
    // The finite test keeps "null" from becoming "null.0".
    if (std::isfinite(value) && out.find_first_of(".eE") == std::string::npos) {
        out += ".0";
    }
    return out;
}

// Replacing a key keeps its place in the order. A default-constructed value is null, not an
// object, so start from MakeObject or the call has no effect.
JsonValue& JsonValue::Set(const std::string& key, JsonValue value) {
    if (auto* object = std::get_if<Object>(&v_)) {
        for (auto& [k, v] : *object) {
            if (k == key) {
                v = std::move(value);
                return *this;
            }
        }
        object->emplace_back(key, std::move(value));
    } else if (auto* array = std::get_if<Array>(&v_)) {
        array->push_back(std::move(value));
    }
    return *this;
}

JsonValue& JsonValue::Push(JsonValue value) {
    if (auto* array = std::get_if<Array>(&v_)) {
        array->push_back(std::move(value));
    }
    return *this;
}

std::optional<double> JsonValue::number() const {
    if (const auto* whole = std::get_if<std::int64_t>(&v_)) {
        // Whole numbers beyond 2^53 may be rounded here; integer() returns them exactly.
        return static_cast<double>(*whole);
    }
    if (const auto* value = std::get_if<double>(&v_)) {
        return *value;
    }
    return std::nullopt;
}

// Parsed numbers are held as doubles, so 3.0 gives 3 and 3.5 gives nothing. NaN fails the floor
// comparison because it equals nothing, and infinities fail the range test, which also keeps the
// final cast defined.
std::optional<std::int64_t> JsonValue::integer() const {
    if (const auto* whole = std::get_if<std::int64_t>(&v_)) {
        return *whole;
    }
    const auto* value = std::get_if<double>(&v_);
    // 2^63 is the first double an int64 cannot hold
    if (value == nullptr || std::floor(*value) != *value || *value < -9.2233720368547758e18 ||
        *value >= 9.2233720368547758e18) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*value);
}

// Searches linearly. The pointer aims into the object's own storage, so adding a key with Set may
// invalidate it.
const JsonValue* JsonValue::Find(std::string_view name) const {
    const Object* members = object();
    if (members == nullptr) {
        return nullptr;
    }
    for (const auto& [key, value] : *members) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

std::string JsonValue::ToString() const {
    std::string out;
    struct Writer {
        std::string& out;
        void operator()(std::nullptr_t) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t i) const { out += std::to_string(i); }
        // A whole double loses its fraction here: 5.0 is written as 5, unlike in JsonDouble.
        void operator()(double d) const { out += ShortestDouble(d); }
        void operator()(const std::string& s) const { out += JsonQuote(s); }
        void operator()(const Array& a) const {
            out += '[';
            for (size_t i = 0; i < a.size(); ++i) {
                out += i > 0 ? "," : "";
                out += a[i].ToString();
            }
            out += ']';
        }
        void operator()(const Object& o) const {
            out += '{';
            for (size_t i = 0; i < o.size(); ++i) {
                out += i > 0 ? "," : "";
                out += JsonQuote(o[i].first);
                out += ':';
                out += o[i].second.ToString();
            }
            out += '}';
        }
    };
    // The visitor has one overload for each alternative of the variant; a new alternative needs
    // its own here.
    std::visit(Writer{out}, v_);
    return out;
}

}  // namespace engine
