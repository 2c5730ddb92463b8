#pragma once

#include <cstdint>

// The share's own calls on a client's socket, none of which waits; one file
// per system. Qt would buffer every write and wake its event loop for each,
// and would take a client's end of sending for its leaving.

// How many bytes the system took (0 when it has no room just now), or -1
// when the connection is gone.
int sendWithoutWaiting(std::intptr_t socket, const uint8_t* bytes, int count);

// What receiveWithoutWaiting gives once the peer has ended its sending: it
// may still read.
constexpr int peerEndedSending = -2;
// Reads what the peer sent: the bytes read, 0 when nothing is there just
// now, peerEndedSending, or -1 when the connection is gone.
int receiveWithoutWaiting(std::intptr_t socket, uint8_t* buffer, int size);

// Once per accepted socket, before the first send: it never waits, the
// system's send buffer is `sendBuffer` bytes, and a peer that has gone gives
// an error, never ends the program with a signal.
void prepareToSend(std::intptr_t socket, int sendBuffer);

// Bytes handed to the system that have not reached the peer yet; 0 where the
// system does not tell.
int unsentBytes(std::intptr_t socket);

struct PeerAddress {
    uint8_t bytes[16] = {}; // 4 for IPv4, in network order
    bool ipv6 = false;
    uint16_t port = 0;
};
// False when the system cannot say who the peer is.
bool peerAddress(std::intptr_t socket, PeerAddress& peer);

// With `reset`, the connection ends at once and what the system still holds
// for the peer is thrown away; else it goes out before the end.
void closeSocket(std::intptr_t socket, bool reset);
