#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

// Strict reading of JSON text (RFC 8259: no comments, no trailing commas, one
// value) on nlohmann-json, for the few small files the program reads back.
// Members stay in the order written. Every value keeps the line it starts on,
// so that a refusal can name it. Strings are text for people on one line:
// UTF-8 without control characters (C0, DEL, C1), raw or escaped, so that none
// reaches a terminal or a refusal. Reading takes time in proportion to the
// text, but for a log factor in the number of members of an object.
using Json = nlohmann::ordered_json;

struct JsonError {
    int line = 0;
    std::string reason;
};

class JsonDocument {
public:
    JsonDocument() = default;
    // The lines are held by the values' places.
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    const Json& root() const { return root_; }
    // The line `value`, a value of this document, starts on.
    int line(const Json& value) const;

private:
    friend bool readJson(std::string_view text, JsonDocument& document, JsonError& error);
    Json root_;
    std::unordered_map<const Json*, int> lines_; // keyed by addresses, which no file chooses
};

// False with `error` set when `text` is not one JSON value. A key repeated in
// one object is refused too: which of the two was meant cannot be known. So is
// nesting deeper than any file of ours.
bool readJson(std::string_view text, JsonDocument& document, JsonError& error);

// "a string", "an object" ...: a kind as a refusal names it; every number is
// "a number".
const char* jsonKindName(Json::value_t type);
