/*
 * Takes a receiver link through a serial break, one timer tick at a time: runBreakStep does the
 * step breakState names, then lowers it by one. Counting down from 6, the first run sets the
 * break, clears it, reads the reply, starts polling, idles for two ticks and settles the line
 * settings at 0. The outcome travels in detectResult and detectedSettings, which
 * finishFirstSequence applies to the receiver and then to the PC's port. Once firstBreak is 0, a
 * run stops its timer as soon as the break is cleared.
 */
#include "link/BreakSequence.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "config/Commands.h"
#include "link/PortChoice.h"
#include "link/PortCodes.h"
#include "link/PortProof.h"
#include "link/PortDriver.h"
#include "link/PortReply.h"
#include "link/ReceiverLink.h"
#include "protocol/Framing.h"

namespace {

void setLineBreak(SerialPort& port, bool on)
{
    // With no open device this does nothing, and the countdown goes on regardless.
    if (port.handle && port.handle->isOpen())
        port.handle->setBreak(on);
}

// All four codes are uint8_t, so swapped arguments would still compile; parity comes before stop
// bits here.
void setSettings(PortConfig& config, uint8_t baud, uint8_t dataBits, uint8_t parity, uint8_t stopBits)
{
    config.baudRate = baud;
    config.dataBits = dataBits;
    config.parity = parity;
    config.stopBits = stopBits;
}

void finishFirstSequence(ReceiverLink& link)
{
    link.host.showBusy(false);
    switch (link.port.flags.detectResult) {
    case 0:
        setSettings(link.detectedSettings, 7, 3, 0, 0);
        break;
    case 1:
        // Early firmware, or a receiver that answered without its settings.
        link.host.disableConfigurationCommands();
        setSettings(link.detectedSettings, 7, 3, 1, 0);
        link.host.repeatStartupQueries();
        break;
    // For result 2 the step at breakState 4 has already parsed the reply into detectedSettings, so
    // they stand as they are.
    default:
        break;
    }
    setReceiverAndPcPort(link, link.detectedSettings);
    link.firstBreak = 0;
}

} // namespace

void runBreakStep(ReceiverLink& link)
{
    switch (link.breakState) {
    case 6:
        setLineBreak(link.port, true);
        break;
    case 5:
        setLineBreak(link.port, false);
        if (link.firstBreak == 0)
            link.host.stopBreakTimer();
        break;
    case 4:
        readBreakReply(link.port, link.breakReply);
        if (link.port.flags.detectResult == 2)
            parsePortReply(link.breakReply, link.detectedSettings);
        break;
    case 3:
        link.host.startPollingTimer();
        break;
    case 0:
        finishFirstSequence(link);
        break;
    default:
        break;
    }
    --link.breakState;
}

// `reply` is written only when detectResult becomes 2; after 0 or 1 it holds whatever it held
// before, so test the flag first.
void readBreakReply(SerialPort& port, char* reply)
{
    int count = 0;
    if (port.handle && port.handle->isOpen())
        count = readDevice(port);
    // A negative count must not reach the cast: -1 would become 4294967295 bytes.
    port.bytesRemaining = count > 0 ? static_cast<uint32_t>(count) : 0;

    if (port.readBuffer[0] == 0 && port.readBuffer[1] == 0) {
        port.flags.detectResult = 0;
        return;
    }
    const uint8_t* begin = port.readBuffer;
    const uint8_t* end = port.readBuffer + readBufferSize;
    const uint8_t marker[] = {'P', 'R'};
    const uint8_t* at = std::search(begin, end, marker, marker + 2);
    if (at == end) {
        port.flags.detectResult = 1;
        return;
    }
    port.flags.detectResult = 2;
    // The caller's buffer needs 201 bytes, 200 of text and the closing zero. The copy also stops
    // at the end of readBuffer: a marker found 50 bytes before it gives a length of 50.
    const size_t length = std::min<size_t>(200, static_cast<size_t>(end - at));
    std::memcpy(reply, at, length);
    reply[length] = '\0';
    // These bytes never reach the assembler: the next poll reads afresh.
    port.bytesRemaining = 0;
}

void setReceiverAndPcPort(ReceiverLink& link, const PortConfig& settings)
{
    link.host.stopBreakTimer();
    // Only this copy gets the fixed port and protocol codes; the PC's side uses `settings`
    // unchanged. The command goes out first, while the PC's port still has its old line settings.
    PortConfig receiver = settings;
    receiver.port = 0;
    receiver.inputProtocol = 2;
    receiver.outputProtocol = 2;
    sendPortConfig(link.port, receiver);
    reconfigurePcPort(link, settings);
}

void reconfigurePcPort(ReceiverLink& link, const PortConfig& settings)
{
    link.host.stopBreakTimer();
    switchPcPort(link, settings);
}

// Blocks the calling thread for three pauses, at least 300 ms if switchPause is 100 ms. txEnabled
// stays 0 from before the flush until the last pause is over, so the new line settings are in
// place before sending resumes.
void switchPcPort(ReceiverLink& link, const PortConfig& settings)
{
    SerialPort& port = link.port;
    const std::chrono::milliseconds pause = link.devices.switchPause;
    std::this_thread::sleep_for(pause);
    link.host.showSerialStatus(serialStatusText(serialPortLabel(link.chosen), settings));
    port.flags.txEnabled = 0;
    if (port.handle && port.handle->isOpen())
        port.handle->flush();
    std::this_thread::sleep_for(pause);
    link.pcPortSettings = settings;
    const LineSettings line = lineSettingsFor(settings);
    configurePort(port.handle.get(), line.baudRate, line.byteSize, line.parity, line.stopBits);
    std::this_thread::sleep_for(pause);
    port.flags.txEnabled = 1;
}
