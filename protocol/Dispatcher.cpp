/*
 * Takes each complete packet to its decoder and, while recording is on, to the record file.
 * dispatchReport asks decoderFor, which searches fixed tables by id or, for 0x8F, by the first
 * payload byte. A null answer skips only the decoding: such a packet still lights the lamp and can
 * be recorded.
 */
#include "protocol/Dispatcher.h"

#include "app/MainWindow.h"
#include "link/SerialPortWindow.h"
#include "navigation/PositionDisplay.h"
#include "navigation/ReceiverStatusDisplay.h"
#include "navigation/TimeDisplay.h"
#include "navigation/VelocityDisplay.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "record/Recording.h"
#include "tracking/ProductDisplay.h"
#include "tracking/SatelliteSelectionDisplay.h"
#include "tracking/TrackingDisplay.h"

namespace {

struct Route {
    int id;
    ReportDecoder decoder;
};

// Reports whose displays are built so far. 0x8F is routed by its sub-code.
constexpr Route routes[] = {
    {0x41, showGpsTime},
    {0x42, showEcefPosition},
    {0x43, showEcefVelocity},
    {0x45, showSoftwareVersions},
    {0x46, showHealth},
    {0x4A, showLlaPosition},
    {0x4B, showMachineStatus},
    {0x56, showEnuVelocity},
    {0x5C, showTrackingStatus},
    {0x6D, showSatelliteSelection},
    {0x82, showDgpsMode},
    {0x83, showEcefPositionDouble},
    {0x84, showLlaPositionDouble},
    {0xBC, showPortConfig},
};

struct SubRoute {
    int subCode;
    ReportDecoder decoder;
};

// A null decoder here gives the same answer as a sub-code that is not listed.
constexpr SubRoute routes8F[] = {
    {0x15, nullptr}, // datum
    {0x20, nullptr}, // recorded only
};

} // namespace

ReportDecoder decoderFor(int id, const uint8_t* payload, int length)
{
    if (id == 0x8F) {
        // An empty 0x8F packet has no sub-code. The assembler's payload buffer is never cleared,
        // so byte 0 would be left from an earlier packet and could pick the wrong route.
        if (length < 1)
            return nullptr;
        // The sub-code is only looked at, so a decoder chosen here would still find it in payload
        // byte 0.
        for (const auto& r : routes8F)
            if (r.subCode == payload[0])
                return r.decoder;
        return nullptr;
    }
    for (const auto& r : routes)
        if (r.id == id)
            return r.decoder;
    return nullptr;
}

void dispatchReport(const ReportPacket& packet)
{
    Form_Main->Shape_RxLED->setBrushColor(clLime);
    if (ReportDecoder decoder = decoderFor(packet.id, packet.payload, packet.length))
        decoder(packet.payload, packet.length);
    // As it arrived: the id and the received payload, whatever its length.
    if (linkFlags.recordingOn == 1)
        recordPacket(static_cast<uint8_t>(packet.id), packet.payload, packet.length);
}
