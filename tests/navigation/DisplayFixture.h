/*
 * Starts an application for each test, puts a test device on the main window's port and keeps
 * pointers to three windows. A test hands a payload to dispatch, which calls the dispatcher
 * directly on the main window, and then reads single widgets or compares two screen snapshots
 * taken before and after. The pointers are null until SetUp has run.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <vector>

#include "app/Dispatcher.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ReportDisplay.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "platform/TestSerialDevice.h"
#include "protocol/Framing.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tracking/ProductWindow.h"
#include "tracking/TrackWindow.h"

// It stands in the global namespace beside QString so that gtest finds it by argument-dependent
// lookup, also for the strings inside a screen() map.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The main, tracking and product windows over a test device, with every
// display's state as at program start. Reports go in through the dispatcher.
class DisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<Application>(QStringList{}, LinkDevices{});
        form = &app->mainWindow();
        device = useTestDevice(form->port());
        track = &app->window<TForm_Track>(AppWindow::Track);
        product = &app->window<TForm_Product>(AppWindow::Product);
    }

    void TearDown() override
    {
        app.reset(); // closes the port
    }

    void dispatch(int id, const std::vector<uint8_t>& payload)
    {
        // The packet only points into payload, so the vector must outlive this call; an empty one
        // gives length 0.
        dispatchReport(*programMainWindow(), ReportPacket{id, payload.data(), int(payload.size())});
    }

    // What a person sees in the three windows: every label's and panel's
    // text, whether it shows, every colour, group titles and lamp colours.
    static std::map<QString, QString> screen()
    {
        std::map<QString, QString> seen;
        for (QWidget* window : {mainWindow(), ::window("Form_Track"), ::window("Form_Product")}) {
            int index = 0;
            for (QWidget* w : window->findChildren<QWidget*>()) {
                // Skipped widgets are counted too, so widgets with equal or empty names still get
                // different keys.
                ++index;
                // isHidden reads the widget's own flag; isVisible would be false for all children
                // of a window that is not on screen.
                QString state = w->isHidden() ? QStringLiteral("hidden ") : QStringLiteral("shown ");
                // A Panel is also a QLabel, so it must be tried first or its colour would be left
                // out.
                if (auto* panel = qobject_cast<Panel*>(w))
                    state += QString::number(panel->color(), 16) + QLatin1Char(' ') + panel->text();
                else if (auto* label = qobject_cast<QLabel*>(w))
                    state += label->text();
                else if (auto* group = qobject_cast<QGroupBox*>(w))
                    state += group->title() + QLatin1Char(' ') + group->toolTip();
                else if (auto* lamp = qobject_cast<Lamp*>(w))
                    state += QString::number(lamp->brushColor(), 16);
                else
                    continue;
                seen[window->objectName() + QLatin1Char('.') + w->objectName() + QLatin1Char('#')
                     + QString::number(index)] = state;
            }
        }
        return seen;
    }

    std::unique_ptr<Application> app;
    TForm_Main* form = nullptr;
    TForm_Track* track = nullptr;
    TForm_Product* product = nullptr;
    TestSerialDevice* device = nullptr;
};
