#include "tests/support/AppFixture.h"

#include <QTimer>

#include <chrono>

#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "app/Startup.h"
#include "link/BreakSequence.h"
#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "link/PortProof.h"
#include "link/PortWatch.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"
#include "tests/support/Program.h"

void AppFixture::SetUp()
{
    switchPause = std::chrono::milliseconds(0);
    makeDevice = [this](const std::string& path) -> std::unique_ptr<SerialDevice> {
        openedPath = path;
        auto d = std::make_unique<TestSerialDevice>();
        d->failOpen = failOpen;
        d->openError = openError;
        d->identityAtOpen = deviceThere;
        device = d.get();
        return d;
    };
    lookUpDevice = [this](const std::string&) { return failOpen ? DeviceIdentity{} : deviceThere; };
}

TestSerialDevice* useTestDevice(SerialPort& port)
{
    auto owned = std::make_unique<TestSerialDevice>();
    TestSerialDevice* device = owned.get();
    std::string error;
    device->open(error);
    port.handle = std::move(owned);
    return device;
}

ReceiverSession& programSession()
{
    return Form_Main->session();
}

void resetProgramState()
{
    if (Form_Main)
        destroyWindows();
    makeDevice = nullptr;
    lookUpDevice = nullptr;
    breakState = 0;
    firstBreak = 1;
    portWatch = {};
    forgetPortProof();
    detectedSettings = PortConfig{0, 7, 3, 0, 0, 0, 0};
    switchPause = std::chrono::milliseconds(50);
    portName.clear();
    portNumber = 0;
}

void AppFixture::TearDown()
{
    resetProgramState();
}

void AppFixture::start(const QStringList& arguments)
{
    createWindows(arguments);
    if (viewClock)
        programSession().setViewClock(viewClock);
}

void AppFixture::runBreakSequence(const std::vector<uint8_t>& reply)
{
    for (int step = 6; step >= 0; --step) {
        if (step == 4 && !reply.empty())
            device->queueRead(reply);
        breakStep();
    }
}

std::vector<uint8_t> frame(std::initializer_list<uint8_t> packet)
{
    std::vector<uint8_t> out(2 * packet.size() + 3);
    out.resize(static_cast<size_t>(encodeFrame(static_cast<int32_t>(packet.size()), packet.begin(), out.data())));
    return out;
}

std::vector<uint8_t> asciiBytes(const char* text)
{
    return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}
