#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

void Quote(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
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
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace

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

std::string JsonValue::ToString() const {
    std::string out;
    struct Writer {
        std::string& out;
        void operator()(std::nullptr_t) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t i) const { out += std::to_string(i); }
        void operator()(double d) const {
            if (!std::isfinite(d)) {
                out += "null";
                return;
            }
            char buffer[32];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            out.append(buffer, result.ptr);
        }
        void operator()(const std::string& s) const { Quote(out, s); }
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
                Quote(out, o[i].first);
                out += ':';
                out += o[i].second.ToString();
            }
            out += '}';
        }
    };
    std::visit(Writer{out}, v_);
    return out;
}

}  // namespace engine
