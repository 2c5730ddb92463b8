#pragma once

#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

// A strict reader of JSON text (RFC 8259: no comments, no trailing commas, one
// value), for the few small files the program reads back. Every value keeps
// the line it starts on, so that a refusal can name it. Strings are text for
// people on one line: UTF-8 without control characters (C0, DEL, C1), raw or
// escaped, so that none reaches a terminal or a refusal. Reading takes time
// in proportion to the text.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    int line = 0;
    bool boolean = false;
    std::string text; // a string's content (UTF-8), or a number as written
    std::vector<JsonValue> items;
    std::vector<JsonMember> members; // in the order written

    // The member named `key`, or null.
    const JsonValue* find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

struct JsonError {
    int line = 0;
    std::string reason;
};

// False with `error` set when `text` is not one JSON value. A key repeated in
// one object is refused too: which of the two was meant cannot be known.
bool readJson(std::string_view text, JsonValue& value, JsonError& error);

// "a string", "an object" ...: a kind as a refusal names it.
const char* jsonKindName(JsonValue::Kind kind);
