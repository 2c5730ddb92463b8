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
#include "protocol/Framing.h"

int32_t breakState = 0;
int32_t firstBreak = 1;
char breakReply[201] = {};
PortConfig detectedSettings{0, 7, 3, 0, 0, 0, 0};
std::chrono::milliseconds switchPause{50};
LinkWindow* linkWindow = nullptr;

namespace {

void setLineBreak(SerialPort& port, bool on)
{
    if (port.handle && port.handle->isOpen())
        port.handle->setBreak(on);
}

void setSettings(PortConfig& config, uint8_t baud, uint8_t dataBits, uint8_t parity, uint8_t stopBits)
{
    config.baudRate = baud;
    config.dataBits = dataBits;
    config.parity = parity;
    config.stopBits = stopBits;
}

void finishFirstSequence(LinkWindow& form)
{
    form.showBusy(false);
    switch (form.port().flags.detectResult) {
    case 0:
        setSettings(detectedSettings, 7, 3, 0, 0);
        break;
    case 1:
        // Early firmware, or a receiver that answered without its settings.
        form.disableConfigurationCommands();
        setSettings(detectedSettings, 7, 3, 1, 0);
        form.repeatStartupQueries();
        break;
    default:
        break;
    }
    setReceiverAndPcPort(form.port(), detectedSettings);
    firstBreak = 0;
}

} // namespace

void runBreakStep(LinkWindow& form)
{
    switch (breakState) {
    case 6:
        setLineBreak(form.port(), true);
        break;
    case 5:
        setLineBreak(form.port(), false);
        if (firstBreak == 0)
            form.stopBreakTimer();
        break;
    case 4:
        readBreakReply(form.port(), breakReply);
        if (form.port().flags.detectResult == 2)
            parsePortReply(breakReply, detectedSettings);
        break;
    case 3:
        form.startPollingTimer();
        break;
    case 0:
        finishFirstSequence(form);
        break;
    default:
        break;
    }
    --breakState;
}

void readBreakReply(SerialPort& port, char* reply)
{
    int count = 0;
    if (port.handle && port.handle->isOpen())
        count = readDevice(port);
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
    const size_t length = std::min<size_t>(200, static_cast<size_t>(end - at));
    std::memcpy(reply, at, length);
    reply[length] = '\0';
    // These bytes never reach the assembler: the next poll reads afresh.
    port.bytesRemaining = 0;
}

void setReceiverAndPcPort(SerialPort& port, const PortConfig& settings)
{
    if (linkWindow)
        linkWindow->stopBreakTimer();
    PortConfig receiver = settings;
    receiver.port = 0;
    receiver.inputProtocol = 2;
    receiver.outputProtocol = 2;
    sendPortConfig(port, receiver);
    reconfigurePcPort(port, settings);
}

void reconfigurePcPort(SerialPort& port, const PortConfig& settings)
{
    if (linkWindow)
        linkWindow->stopBreakTimer();
    switchPcPort(port, settings);
}

void switchPcPort(SerialPort& port, const PortConfig& settings)
{
    std::this_thread::sleep_for(switchPause);
    if (linkWindow)
        linkWindow->showSerialStatus(serialStatusText(serialPortLabel(), settings));
    port.flags.txEnabled = 0;
    if (port.handle && port.handle->isOpen())
        port.handle->flush();
    std::this_thread::sleep_for(switchPause);
    pcPortSettings = settings;
    const LineSettings line = lineSettingsFor(settings);
    configurePort(port.handle.get(), line.baudRate, line.byteSize, line.parity, line.stopBits);
    std::this_thread::sleep_for(switchPause);
    port.flags.txEnabled = 1;
}
