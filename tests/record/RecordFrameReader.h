#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A reader of record files written for the tests alone: the file must be
// frames back to back, nothing between them and nothing cut short.
struct RecordedPacket {
    uint8_t id = 0;
    std::vector<uint8_t> payload;
    bool operator==(const RecordedPacket&) const = default;
};

// The packets of a record file, or nothing when it is not frames back to back.
inline std::optional<std::vector<RecordedPacket>> readRecordFile(const std::vector<uint8_t>& file)
{
    std::vector<RecordedPacket> packets;
    size_t i = 0;
    while (i < file.size()) {
        if (file.size() - i < 4 || file[i] != 0x10)
            return std::nullopt;
        RecordedPacket packet;
        packet.id = file[i + 1];
        i += 2;
        for (;;) {
            if (i + 1 >= file.size())
                return std::nullopt;
            if (file[i] != 0x10) {
                packet.payload.push_back(file[i++]);
                continue;
            }
            if (file[i + 1] == 0x10) {
                packet.payload.push_back(0x10);
                i += 2;
                continue;
            }
            if (file[i + 1] != 0x03)
                return std::nullopt;
            i += 2;
            break;
        }
        packets.push_back(std::move(packet));
    }
    return packets;
}
