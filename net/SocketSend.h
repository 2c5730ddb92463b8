#pragma once

#include <cstdint>

// A send on a connected, non-blocking socket that never waits: how many
// bytes the system took (0 when it has no room just now), or -1 when the
// connection is gone. One file per system.
int sendWithoutWaiting(std::intptr_t socket, const uint8_t* bytes, int count);
// Once per accepted socket, before the first send: a peer that has gone
// must give an error, never end the program with a signal.
void prepareToSend(std::intptr_t socket);
