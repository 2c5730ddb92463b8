/*
 * Starts and ends the whole program for a test, with a TestSerialDevice in place of a real port.
 * SetUp fills `devices` with hooks, start hands them to a new Application, and TearDown deletes
 * it. The helpers keep no pointer to it but reach it through the main window, so without that
 * window destroyWindows and showWindows do nothing and programSession throws.
 */
#include "tests/support/AppFixture.h"

#include <QTimer>

#include <chrono>
#include <stdexcept>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"
#include "tests/support/Program.h"

void AppFixture::SetUp()
{
    devices.switchPause = std::chrono::milliseconds(0);
    // The fields are read when a device is made, so a test may change failOpen or deviceThere
    // after start and the next device follows. The caller owns the device; `device` only points at
    // the latest one.
    devices.makeDevice = [this](const std::string& path) -> std::unique_ptr<SerialDevice> {
        openedPath = path;
        auto d = std::make_unique<TestSerialDevice>();
        d->failOpen = failOpen;
        d->openError = openError;
        d->identityAtOpen = deviceThere;
        device = d.get();
        return d;
    };
    devices.lookUpDevice = [this](const std::string&) { return failOpen ? DeviceIdentity{} : deviceThere; };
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

Application& createWindows(const QStringList& arguments, const LinkDevices& devices)
{
    return *new Application(arguments, devices);
}

void destroyWindows()
{
    if (TForm_Main* main = programMainWindow())
        delete &main->application();
}

void showWindows()
{
    if (TForm_Main* main = programMainWindow())
        main->application().showWindows();
}

TForm_Main* programMainWindow()
{
    return qobject_cast<TForm_Main*>(findWindow(QStringLiteral("Form_Main")));
}

ReceiverSession& programSession()
{
    TForm_Main* main = programMainWindow();
    if (!main)
        throw std::runtime_error("no main window, so no session");
    return main->session();
}

bool linkStartFailed()
{
    TForm_Main* main = programMainWindow();
    return main && main->session().link().startFailed;
}

ReceiverLink& programLink()
{
    return programSession().link();
}

void resetProgramState()
{
    destroyWindows();
}

void AppFixture::TearDown()
{
    resetProgramState();
}

void AppFixture::start(const QStringList& arguments)
{
    createWindows(arguments, devices);
    // Set only now because the session comes into being with the windows.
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
    // Room for the worst case, where every byte is doubled: the single byte 0x35 becomes 10 35 10
    // 03, four of the five bytes reserved, and the resize cuts off the rest.
    std::vector<uint8_t> out(2 * packet.size() + 3);
    out.resize(static_cast<size_t>(encodeFrame(static_cast<int32_t>(packet.size()), packet.begin(), out.data())));
    return out;
}

std::vector<uint8_t> asciiBytes(const char* text)
{
    return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}
