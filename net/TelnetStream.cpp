/*
 * Doubles 0xFF bytes on the way out and, on the way in, runs a byte-at-a-time state machine that
 * separates data from commands. decode returns at the first event, so the caller passes the input
 * after `consumed` again until the kind is None. The state, verb, option and collected
 * subnegotiation live in the decoder, so a sequence may be cut at any byte.
 */
#include "net/TelnetStream.h"

namespace telnet {

int escape(const uint8_t* data, int length, uint8_t* out)
{
    int n = 0;
    for (int i = 0; i < length; ++i) {
        out[n++] = data[i];
        if (data[i] == iac)
            out[n++] = iac;
    }
    return n;
}

namespace {

Event::Kind verbKind(uint8_t verb)
{
    switch (verb) {
    case will: return Event::Will;
    case wont: return Event::Wont;
    case doOption: return Event::Do;
    default: return Event::Dont;
    }
}

} // namespace

Decoded Decoder::decode(const uint8_t* in, int length, uint8_t* out)
{
    Decoded d;
    while (d.consumed < length) {
        const uint8_t b = in[d.consumed++];
        switch (state_) {
        case Data:
            if (b == iac)
                state_ = Command;
            else
                out[d.produced++] = b;
            break;
        case Command:
            state_ = Data;
            if (b == iac) {
                out[d.produced++] = iac;
            } else if (b >= will && b <= dont) {
                // The four verbs are the consecutive codes 251 to 254, so one range check takes
                // them; the option byte may come in a later call.
                verb_ = b;
                state_ = Option;
            } else if (b == sb) {
                state_ = SubOption;
            }
            break;
        case Option:
            state_ = Data;
            d.event = {verbKind(verb_), b, nullptr, 0};
            return d;
        case SubOption:
            option_ = b;
            // Clears what a broken-off or overlong subnegotiation left behind.
            subLength_ = 0;
            overlong_ = false;
            state_ = SubData;
            break;
        case SubData:
            if (b == iac) {
                state_ = SubIac;
            } else if (subLength_ < subnegotiationCapacity) {
                sub_[subLength_++] = b;
            } else {
                overlong_ = true;
            }
            break;
        case SubIac:
            if (b == iac) {
                state_ = SubData;
                // A doubled IAC takes one place of the 64.
                if (subLength_ < subnegotiationCapacity)
                    sub_[subLength_++] = iac;
                else
                    overlong_ = true;
            } else if (b == se) {
                state_ = Data;
                if (!overlong_) {
                    d.event = {Event::Subnegotiation, option_, sub_, subLength_};
                    return d;
                }
            } else {
                // Broken off: the byte is the command that follows IAC.
                state_ = Command;
                // Handing the byte back lets Command read it: in IAC SB 44 1 IAC WILL, the WILL
                // becomes a verb.
                --d.consumed;
            }
            break;
        }
    }
    return d;
}

} // namespace telnet
