#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AboutWindow.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "platform/Lamp.h"
#include "platform/TestSerialDevice.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "protocol/Framing.h"

// A fresh main window and About box over a test device in the global port,
// with the tick state as a program start leaves it.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<Application>(QStringList{});
        form = &app->mainWindow();
        device = useTestDevice(form->port());
        app->window(AppWindow::About);
        // The two dialogs that ask the receiver as they are made lit it,
        // with no port to send on; these tests start from the lamp as made.
        child<Lamp>(form, "Shape_TxLED")->setBrushColor(clGray);
    }

    void TearDown() override
    {
        app.reset(); // closes the port
    }

    std::unique_ptr<Application> app;
    TForm_Main* form = nullptr;
    TestSerialDevice* device = nullptr;
};
