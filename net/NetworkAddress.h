#pragma once

#include <cstdint>
#include <string>

// A receiver behind a serial server: "tcp://HOST:PORT" passes the bytes raw,
// "rfc2217://HOST:PORT" adds Telnet COM port control, so that line settings
// and break reach the far port. HOST is a name, an IPv4 address or an IPv6
// address in brackets.
struct NetworkAddress {
    bool comPortControl = false;
    std::string host;
    uint16_t port = 0;
};

// True for a name that starts "tcp://" or "rfc2217://", in any case.
bool hasNetworkScheme(const std::string& name);

// False with `error` saying what is wrong, in a sentence a person can act on.
bool parseNetworkAddress(const std::string& text, NetworkAddress& address, std::string& error);
