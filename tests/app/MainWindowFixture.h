#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "platform/TestSerialDevice.h"
#include "tests/support/AppFixture.h"
#include "protocol/Framing.h"

// A fresh main window and About box over a test device in the global port,
// with the tick state as a program start leaves it.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form_Main = new TForm_Main;
        device = useTestDevice(Form_Main->port());
        Form_About = new TForm_About;
        form = Form_Main;
    }

    void TearDown() override
    {
        delete Form_About;
        Form_About = nullptr;
        delete Form_Main; // closes the port
        Form_Main = nullptr;
    }

    TForm_Main* form = nullptr;
    TestSerialDevice* device = nullptr;
};
