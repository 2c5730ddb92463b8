#pragma once

#include <functional>
#include <vector>

#include "protocol/Assembler.h"
#include "tests/support/DeliveredPacket.h"
#include "tests/support/TappedDevice.h"

// The line seen from the program's side: every packet the program writes is
// kept, and those `swallow` picks never reach the receiver, as when a
// receiver does not take a command. The program writes one frame a call.
class CommandWatch : public TappedDevice {
public:
    using TappedDevice::TappedDevice;
    std::vector<Packet> sent;
    std::function<bool(const Packet&)> swallow;
    // Passes bytes only, as a raw network stream: no line setting reaches
    // the receiver's port.
    bool raw = false;
    bool rawLine() const override { return raw; }

    bool write(const uint8_t* data, int length) override
    {
        PacketAssembler a;
        for (int i = 0; i < length; ++i)
            if (assembleByte(a, data[i])) {
                Packet p{a.packetId, Bytes(a.payload, a.payload + a.packetLength)};
                sent.push_back(p);
                if (swallow && swallow(p))
                    return true;
            }
        return TappedDevice::write(data, length);
    }
};
