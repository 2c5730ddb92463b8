/*
 * Parses by recursive descent behind one entry point, isObjectLine, which passes the whole line
 * through isUtf8 before looking at its structure. The private methods share one cursor, at_, over
 * text_ and move it past what they accept. Nothing backtracks: a false may leave the cursor in the
 * middle of a token, so it has to end the whole check. The grammar is narrower than JSON's, with
 * no whitespace between tokens, no arrays and bounded nesting.
 */
#pragma once

#include <string_view>

// Checks the lines the decoder writes: well-formed UTF-8, and for JSON Lines
// one complete JSON object. Small on purpose: a reader of the decoder's output
// needs nothing more.

inline bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int follow = 0;
        // The lead byte fixes how many continuation bytes follow; 0x80 to 0xC1 and 0xF5 to 0xFF
        // can start no sequence and are refused.
        if (c < 0x80)
            follow = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            follow = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            follow = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            follow = 3;
        else
            return false;
        // Keeps the loop below inside the text: the two bytes E2 82 alone give i = 0 and follow =
        // 2, and 2 >= 2 refuses them.
        if (i + std::size_t(follow) >= text.size() && follow > 0)
            return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + std::size_t(k)]) & 0xC0) != 0x80)
                return false;
        i += std::size_t(follow) + 1;
    }
    return true;
}

class JsonCheck {
public:
    // True when `line` is one JSON object followed by a newline and nothing else.
    static bool isObjectLine(std::string_view line)
    {
        if (line.empty() || line.back() != '\n' || !isUtf8(line))
            return false;
        JsonCheck check(line.substr(0, line.size() - 1));
        // The last test refuses trailing text: for "{}{}" the cursor stops at 2 of 4.
        return check.peek() == '{' && check.value(0) && check.at_ == check.text_.size();
    }

private:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    // The end reads as '\0', which no token starts with, so callers need no bounds check of their
    // own.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++at_;
        return true;
    }
    bool word(std::string_view w)
    {
        if (text_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }
    bool digits()
    {
        const std::size_t start = at_;
        while (peek() >= '0' && peek() <= '9')
            ++at_;
        return at_ > start;
    }

    bool value(int depth)
    {
        // The outermost object has depth 0, so a 17th nested object is still taken but may hold no
        // members. This bounds the recursion.
        if (depth > 16)
            return false;
        switch (peek()) {
        case '{': return object(depth);
        case '"': return string();
        case 't': return word("true");
        case 'f': return word("false");
        case 'n': return word("null");
        // A '[' or the end of the text also lands here, and number() refuses it for want of a
        // digit.
        default: return number();
        }
    }

    bool object(int depth)
    {
        take('{');
        if (take('}'))
            return true;
        do {
            if (!string() || !take(':') || !value(depth + 1))
                return false;
        } while (take(','));
        return take('}');
    }

    bool string()
    {
        if (!take('"'))
            return false;
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c != '\\')
                continue;
            // At the end of the text e is '\0' and at_ steps one past the size; the check below
            // then returns false, and nothing reads the text again.
            const char e = peek();
            ++at_;
            if (e == 'u') {
                for (int k = 0; k < 4; ++k) {
                    const char h = peek();
                    if (!((h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F')))
                        return false;
                    ++at_;
                }
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos || e == '\0') {
                return false;
            }
        }
        return false;
    }

    bool number()
    {
        take('-');
        // A leading zero must stand alone: "0.5" and "-0" pass, "01" does not.
        if (take('0')) {
            if (peek() >= '0' && peek() <= '9')
                return false;
        } else if (!digits()) {
            return false;
        }
        if (take('.') && !digits())
            return false;
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};
