#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "platform/ScriptedDialogs.h"
#include "link/PortDriver.h"
#include "platform/TestSerialDevice.h"
#include "session/ReceiverSession.h"

class Application;
class TForm_Main;

// Test binaries using these are built with the QT switch of skyvane_test.

// The whole program's windows on a test device: start-up with a port on the
// command line, every global put back afterwards.
class AppFixture : public testing::Test {
protected:
    ScriptedDialogs boxes;
    TestSerialDevice* device = nullptr;
    std::string openedPath;
    bool failOpen = false;
    std::string openError = "No such file or directory"; // the reason a failed open gives
    // What the system shows at the device's path while it is there (open
    // does not fail): the devices made are this one.
    DeviceIdentity deviceThere{true, false, {}, 0, 0}; // there, no numbers told
    // What the windows' session opens its devices with: the test device
    // above, with no pause around a switch. A test may change them before
    // start().
    LinkDevices devices;
    // The clock the session's views, data age and first fix read from
    // start() on; the program's own when empty.
    std::function<double()> viewClock;

    void SetUp() override;
    void TearDown() override;

    // Creates the windows as start-up does, with these arguments.
    void start(const QStringList& arguments = {QStringLiteral("COM1")});
    // Runs the break sequence's steps 6 to 0, with `reply` arriving before
    // step 4 reads it.
    void runBreakSequence(const std::vector<uint8_t>& reply = {});
    // Frames written since the last clearEvents, one per write.
    std::vector<std::vector<uint8_t>> frames() const { return device->writes(); }
};

std::vector<uint8_t> frame(std::initializer_list<uint8_t> packet);
std::vector<uint8_t> asciiBytes(const char* text);

// An open test device in `port`, owned by the port.
TestSerialDevice* useTestDevice(SerialPort& port);

// The program as start-up makes it, owned by the application returned (see
// Application), for tests that start the program in pieces; the session's
// link opens its devices with `devices`.
Application& createWindows(const QStringList& arguments, const LinkDevices& devices);
// Remembers where the windows are and which views are open, then destroys
// the program's application with its windows and session.
void destroyWindows();
// The main window, then the optional views that were open when the program
// last ended.
void showWindows();

// The program's one main window, null while there is none.
TForm_Main* programMainWindow();
// The session of the program's main window.
ReceiverSession& programSession();
// True when the last start of the program's link failed.
bool linkStartFailed();
// Its link: the port chosen, break and detect, proof and watch.
ReceiverLink& programLink();

// Windows destroyed with their session, every global of the program back at
// its start value.
void resetProgramState();
