/*
 * Turns strings and doubles into JSON text, the first by escaping character by character, the
 * second by choosing a form that cannot be mistaken for an integer.
 */
#include "engine/services/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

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
                // The cast matters where char is signed: the bytes of a UTF-8 sequence would be
                // negative there, and so below 0x20, but must pass through unchanged.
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
    if (!std::isfinite(value)) {
        return "null";
    }
    // shortest text that reads back as the same double
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string out(text, result.ptr);
    // 3.0 comes out of to_chars as "3" and becomes "3.0"; 1e+30 has an exponent and stays as it
    // is.
    if (out.find_first_of(".eE") == std::string::npos) {
        out += ".0";
    }
    return out;
}

}  // namespace engine
