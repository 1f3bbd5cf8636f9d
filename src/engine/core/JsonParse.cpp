/*
 * Turns JSON text into a JsonValue by recursive descent. Value looks at the next character and
 * hands over to the matching reader, and objects and arrays call Value again for their contents.
 * All readers advance one shared position, which never passes the end of the text. Failure is an
 * empty optional passed straight up, so a bad piece anywhere rejects the whole document.
 */
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/Json.h"

namespace engine {

namespace {

// Bounds the recursion, and with it the stack use. The outermost value has depth 0, so 65 nested
// arrays are read and a 66th is refused.
constexpr int kMaxDepth = 64;

class Parser {
public:
    // Only a view is kept, so the text must outlive the parser; the resulting values hold their
    // own copies.
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document() {
        auto value = Value(0);
        SkipSpace();
        // Anything but blanks after the value is an error: "1 2" stops at the 2 and is refused.
        if (!value || pos_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    // Blanks stay skipped even when the character does not match, which does no harm because they
    // carry no meaning between tokens.
    bool Take(char c) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Does not look at what follows the word: "truex" matches here and fails later, when the
    // caller meets the x.
    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    std::optional<JsonValue> Value(int depth) {
        if (depth > kMaxDepth) {
            return std::nullopt;
        }
        SkipSpace();
        if (pos_ >= text_.size()) {
            return std::nullopt;
        }
        const char c = text_[pos_];
        if (c == '{') {
            return ObjectValue(depth);
        }
        if (c == '[') {
            return ArrayValue(depth);
        }
        if (c == '"') {
            auto text = String();
            return text ? std::optional(JsonValue(std::move(*text))) : std::nullopt;
        }
        if (Word("true")) {
            return JsonValue(true);
        }
        if (Word("false")) {
            return JsonValue(false);
        }
        if (Word("null")) {
            return JsonValue();
        }
        // Every other character ends up here too; one that cannot be part of a number consumes
        // nothing and fails.
        return Number();
    }

    std::optional<JsonValue> ObjectValue(int depth) {
        ++pos_;
        JsonValue::Object members;
        // The empty object needs its own test, since the loop below demands a member each time
        // round. That is also why a trailing comma, as in {"a":1,}, is refused.
        if (Take('}')) {
            return JsonValue(std::move(members));
        }
        do {
            // String expects the quote at the current position and skips no blanks itself.
            SkipSpace();
            auto key = String();
            if (!key || !Take(':')) {
                return std::nullopt;
            }
            auto value = Value(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            // Duplicate keys are all kept in file order; JsonValue::Find then returns the first.
            members.emplace_back(std::move(*key), std::move(*value));
        } while (Take(','));
        if (!Take('}')) {
            return std::nullopt;
        }
        return JsonValue(std::move(members));
    }

    std::optional<JsonValue> ArrayValue(int depth) {
        ++pos_;
        JsonValue::Array items;
        if (Take(']')) {
            return JsonValue(std::move(items));
        }
        do {
            // After a trailing comma, as in [1,], Value meets the bracket and fails.
            auto value = Value(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            items.push_back(std::move(*value));
        } while (Take(','));
        if (!Take(']')) {
            return std::nullopt;
        }
        return JsonValue(std::move(items));
    }

    std::optional<JsonValue> Number() {
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') {
            ++pos_;
        }
        // Gathers every character a number might hold and leaves the checking to from_chars, which
        // must use up the whole run: "1-2" stops at the second sign and is refused, and 1e999 is
        // out of range.
        while (pos_ < text_.size() &&
               std::string_view("0123456789.eE+-").find(text_[pos_]) != std::string_view::npos) {
            ++pos_;
        }
        double value = 0.0;
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        const auto result = std::from_chars(first, last, value);
        if (pos_ == start || result.ec != std::errc() || result.ptr != last ||
            !std::isfinite(value)) {
            return std::nullopt;
        }
        return JsonValue(value);
    }

    // Lead byte first, then six bits in each following byte. U+00E9 becomes C3 A9: 0xE9 >> 6 is 3,
    // giving 0xC3, and the low six bits, 0x29, give 0xA9.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::optional<std::uint32_t> Hex4() {
        if (pos_ + 4 > text_.size()) {
            return std::nullopt;
        }
        std::uint32_t code = 0;
        const auto result = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
        // from_chars stops at the first character that is not a hex digit, so "12G4" is caught by
        // the end pointer. A sign is refused too, as the target is unsigned.
        if (result.ec != std::errc() || result.ptr != text_.data() + pos_ + 4) {
            return std::nullopt;
        }
        pos_ += 4;
        return code;
    }

    std::optional<std::string> String() {
        if (pos_ >= text_.size() || text_[pos_] != '"') {
            return std::nullopt;
        }
        ++pos_;
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                return out;
            }
            // Raw control characters, line breaks included, must be written as escapes inside a
            // string.
            if (static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) {
                return std::nullopt;
            }
            const char escape = text_[pos_++];
            switch (escape) {
                case '"':
                case '\\':
                case '/':
                    out += escape;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    auto code = Hex4();
                    if (!code) {
                        return std::nullopt;
                    }
                    // Characters above U+FFFF come as two escapes, each half carrying ten bits.
                    // For D83D DE00, 0x3D << 10 is 0xF400 and the low half adds 0x200; with
                    // 0x10000 that makes U+1F600. A second escape outside DC00 to DFFF rejects the
                    // string.
                    if (*code >= 0xD800 && *code < 0xDC00 && Word("\\u")) {
                        auto low = Hex4();
                        if (!low || *low < 0xDC00 || *low >= 0xE000) {
                            return std::nullopt;
                        }
                        *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                    }
                    AppendUtf8(out, *code);
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

// Each call uses a fresh Parser, so no state carries over between documents.
std::optional<JsonValue> ParseJson(std::string_view text) {
    return Parser(text).Document();
}

}  // namespace engine
