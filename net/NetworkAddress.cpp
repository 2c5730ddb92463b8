/*
 * Splits a typed network address into host, port and the choice between plain TCP and COM port
 * control. The scheme is taken off first, then host and port are separated by one of two rules,
 * bracketed or plain, and the port is checked last. Each failure returns false with a message for
 * the user in `error`.
 */
#include "net/NetworkAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    // Only the text is lowered, so the prefix must be given in lower case. The size test keeps the
    // comparison inside the text.
    const std::string p(prefix);
    return text.size() >= p.size() && std::equal(p.begin(), p.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool hostCharacter(char c)
{
    // The cast is needed because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

} // namespace

bool hasNetworkScheme(const std::string& name)
{
    return startsWithNoCase(name, "tcp://") || startsWithNoCase(name, "rfc2217://");
}

bool parseNetworkAddress(const std::string& text, NetworkAddress& address, std::string& error)
{
    static const char* const form = "write tcp://HOST:PORT or rfc2217://HOST:PORT";
    std::string rest;
    if (startsWithNoCase(text, "tcp://")) {
        // Written before the rest is checked, so a failed parse may already have changed it; host
        // and port change only on success.
        address.comPortControl = false;
        rest = text.substr(6);
    } else if (startsWithNoCase(text, "rfc2217://")) {
        address.comPortControl = true;
        rest = text.substr(10);
    } else {
        error = std::string("Not a network address: ") + form + ".";
        return false;
    }
    std::string host;
    std::string port;
    if (!rest.empty() && rest[0] == '[') {
        const auto close = rest.find(']');
        // The order of the tests matters: the character after the bracket is read only once it is
        // known to exist.
        if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
            error = "An IPv6 address is written in brackets before the port: rfc2217://[::1]:4001.";
            return false;
        }
        // For "[::1]:4001" the bracket is at 4, so the host is "::1" and the port starts at 6.
        host = rest.substr(1, close - 1);
        port = rest.substr(close + 2);
        // Checks the characters only, not their arrangement; a zone suffix with '%' is refused.
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
            })) {
            error = "\"" + host + "\" is not an IPv6 address.";
            return false;
        }
    } else {
        // An IPv6 address without brackets is split at its last colon, and the colons left in the
        // host then fail the character test.
        const auto colon = rest.rfind(':');
        if (colon == std::string::npos) {
            error = "The address has no port: " + std::string(form) + ".";
            return false;
        }
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (host.empty()) {
            error = "The address has no host: " + std::string(form) + ".";
            return false;
        }
        if (!std::all_of(host.begin(), host.end(), hostCharacter)) {
            error = "\"" + host + "\" is not a host name or address.";
            return false;
        }
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The whole text must be used up, so "4001x" fails, as do signs and blanks. 70000 fits an
    // unsigned and is caught by the range test, before the cast to 16 bits could shorten it.
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
        error = "The port must be a number from 1 to 65535, not \"" + port + "\".";
        return false;
    }
    address.host = host;
    address.port = static_cast<uint16_t>(value);
    return true;
}
