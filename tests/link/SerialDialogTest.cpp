// The serial port dialog in the program: opened from the menu, filled by
// 0xBC reports, its four buttons on a test device and on the virtual receiver.

#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "link/BreakSequence.h"
#include "link/PortDriver.h"
#include "link/SerialPortWindow.h"
#include "platform/Panel.h"
#include "app/Dispatcher.h"
#include "session/EventLog.h"
#include "config/Commands.h"
#include "protocol/Framing.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tests/support/SilencedDevice.h"
#include "tests/support/SimulatedStart.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Event = TestSerialDevice::Event;

void dispatch(const Bytes& packet)
{
    const ReportPacket p{packet[0], packet.data() + 1, static_cast<int>(packet.size()) - 1};
    dispatchReport(*programMainWindow(), p);
}

void choose(QComboBox* combo, const char* text)
{
    const int index = combo->findText(QLatin1String(text));
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
}

// A list as a person sees it: its row, or "not set".
std::string shown(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? "not set" : combo->currentText().toStdString();
}

class SerialDialog : public AppFixture {
protected:
    QWidget* dialog = nullptr;

    void SetUp() override
    {
        AppFixture::SetUp();
        start();
        runBreakSequence();
        device->clearEvents();
        dialog = window("Form_Serial");
    }

    void choosePort1(const char* baud, const char* bits, const char* parity, const char* stop)
    {
        choose(child<QComboBox>(dialog, "ComboBox_BaudRate"), baud);
        choose(child<QComboBox>(dialog, "ComboBox_DataBits"), bits);
        choose(child<QComboBox>(dialog, "ComboBox_Parity"), parity);
        choose(child<QComboBox>(dialog, "ComboBox_StopBits"), stop);
    }
};

TEST_F(SerialDialog, MenuAsksForBothPortsAndShowsTheDialogBesideTheMainWindow)
{
    action("ConfigureSerial")->trigger();
    EXPECT_EQ(frames(), (std::vector<Bytes>{frame({0xBC, 0x00}), frame({0xBC, 0x01})}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Serial Port Configuration");
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        EXPECT_EQ(shown(combo), "not set") << combo->objectName().toStdString();
        EXPECT_EQ(combo->placeholderText(), "not set");
    }
}

TEST_F(SerialDialog, ReportsFillTheListsOfTheirPort)
{
    // Hidden, the dialog is filled all the same.
    dispatch({0xBC, 0x00, 0x08, 0x08, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00});
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_BaudRate")), "19200");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_DataBits")), "8");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Parity")), "None");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_StopBits")), "1");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2BaudRate")), "not set");

    dispatch({0xBC, 0x01, 0x06, 0x06, 0x02, 0x02, 0x01, 0x00, 0x08, 0x04, 0x00});
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2BaudRate")), "4800");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2DataBits")), "not set"); // 7 data bits have no row
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2Parity")), "Even");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2StopBits")), "2");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2Input")), "RTCM");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2Output")), "NMEA");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_BaudRate")), "19200"); // port 1 untouched

    // Codes beyond the lists choose nothing; a report shorter than its layout changes nothing.
    dispatch({0xBC, 0x01, 0x0A, 0x0A, 0x03, 0x00, 0x00, 0x00, 0x05, 0x03, 0x00});
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2BaudRate")), "not set");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2Input")), "not set");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2Output")), "NMEA");
    dispatch({0xBC, 0x00, 0x02, 0x02, 0x03, 0x00, 0x00, 0x00, 0x02});
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_BaudRate")), "19200");
}

TEST_F(SerialDialog, SetPort1SwitchesBothSidesAndRepeatsTheStartupQueries)
{
    dialog->show();
    pollingTimer()->stop();
    programSession().tick().startupCountdown = 0;
    breakTimer()->start(); // left as it is
    choosePort1("19200", "8", "None", "1");
    child<QPushButton>(dialog, "Button_Port1")->click();

    const auto& ev = device->events;
    ASSERT_GE(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, Event::Write);
    EXPECT_EQ(ev[0].bytes, frame({0xBC, 0x00, 0x08, 0x08, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00}));
    EXPECT_EQ(ev[1].kind, Event::Flush);
    EXPECT_EQ(ev[2].kind, Event::Line);
    EXPECT_EQ(device->line.baudRate, 19200u);
    EXPECT_EQ(device->line.byteSize, 8);
    EXPECT_EQ(device->line.parity, Parity::None);
    EXPECT_EQ(device->line.stopBits, StopBits::One);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "COM1 19200, 8-None-1");
    EXPECT_TRUE(breakTimer()->isActive());
    EXPECT_TRUE(dialog->isVisible());

    device->clearEvents();
    tick();
    ASSERT_FALSE(frames().empty());
    EXPECT_EQ(frames().front(), frame({0x62, 0x04}));
}

TEST_F(SerialDialog, SetPort1WithBaudNoneSendsCodeZeroAndRunsThePcAt9600)
{
    choosePort1("None", "8", "Odd", "2");
    child<QPushButton>(dialog, "Button_Port1")->click();
    EXPECT_EQ(frames().front(), frame({0xBC, 0x00, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x02, 0x02, 0x00}));
    EXPECT_EQ(device->line.baudRate, 9600u);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "COM1 0000, 8-Odd-2");
}

TEST_F(SerialDialog, SetPort1WithAListNotSetSendsNothingAndSaysWhy)
{
    const LineSettings before = device->line;
    const QString status = control<Panel>("Panel_Serial")->caption();
    choose(child<QComboBox>(dialog, "ComboBox_BaudRate"), "19200");
    choose(child<QComboBox>(dialog, "ComboBox_DataBits"), "8");
    choose(child<QComboBox>(dialog, "ComboBox_StopBits"), "1"); // parity left "not set"

    child<QPushButton>(dialog, "Button_Port1")->click();

    EXPECT_TRUE(device->events.empty());
    EXPECT_EQ(device->line, before);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), status);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Port 1 has no Parity selected, so nothing was sent.\nChoose all four settings of port 1 first.");
    EXPECT_EQ(boxes.boxes[0].caption, "Serial Port Configuration");
}

TEST_F(SerialDialog, SetPort2SendsItsProtocolsAndLeavesThePcAlone)
{
    choose(child<QComboBox>(dialog, "ComboBox_Port2Input"), "RTCM");
    choose(child<QComboBox>(dialog, "ComboBox_Port2Output"), "NMEA");
    choose(child<QComboBox>(dialog, "ComboBox_Port2BaudRate"), "4800");
    choose(child<QComboBox>(dialog, "ComboBox_Port2DataBits"), "8");
    choose(child<QComboBox>(dialog, "ComboBox_Port2Parity"), "None");
    choose(child<QComboBox>(dialog, "ComboBox_Port2StopBits"), "1");
    child<QPushButton>(dialog, "Button_Port2")->click();
    EXPECT_EQ(frames(), (std::vector<Bytes>{frame({0xBC, 0x01, 0x06, 0x06, 0x03, 0x00, 0x00, 0x00, 0x08, 0x04, 0x00})}));
    EXPECT_EQ(device->events.size(), 1u); // no flush, no line change

    // Lists left "not set" go out as FF, data bits as code 2.
    device->clearEvents();
    child<QComboBox>(dialog, "ComboBox_Port2BaudRate")->setCurrentIndex(-1);
    child<QComboBox>(dialog, "ComboBox_Port2DataBits")->setCurrentIndex(-1);
    child<QComboBox>(dialog, "ComboBox_Port2Input")->setCurrentIndex(-1);
    child<QPushButton>(dialog, "Button_Port2")->click();
    EXPECT_EQ(frames(), (std::vector<Bytes>{frame({0xBC, 0x01, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xFF, 0x04, 0x00})}));
}

TEST_F(SerialDialog, SendBreakResetsThePcLineClosesThenBreaks)
{
    choosePort1("19200", "8", "None", "1");
    child<QPushButton>(dialog, "Button_Port1")->click();
    dialog->show();
    device->clearEvents();

    child<QPushButton>(dialog, "Button_Break")->click();

    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "COM1 9600, 8-None-1");
    EXPECT_EQ(device->line.baudRate, 9600u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(breakTimer()->isActive());
    EXPECT_FALSE(device->breakOn);
    EXPECT_TRUE(frames().empty());

    device->clearEvents();
    breakStep(); // 400 ms later
    EXPECT_TRUE(device->breakOn);
    breakStep(); // 800 ms
    EXPECT_FALSE(device->breakOn);
    EXPECT_FALSE(breakTimer()->isActive());
    ASSERT_EQ(device->events.size(), 2u);
    EXPECT_EQ(device->events[0].kind, Event::BreakOn);
    EXPECT_EQ(device->events[1].kind, Event::BreakOff);
}

TEST_F(SerialDialog, CloseSendsNothing)
{
    dialog->show();
    child<QPushButton>(dialog, "Button_Close")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(device->events.empty());
}

// The virtual receiver's line whose cable can be pulled out, so that
// nothing passes either way, breaks included; and a report that comes
// whole from somewhere, a stray on a line at the wrong rate.
class CuttableLine : public SilencedDevice {
public:
    using SilencedDevice::SilencedDevice;
    bool cut = false;
    std::vector<uint8_t> stray; // given to the next read, before the line's bytes

    int bytesWaiting() override
    {
        const int waiting = cut ? 0 : SilencedDevice::bytesWaiting();
        if (cut) {
            uint8_t lost[512];
            while (inner().read(lost, sizeof lost) > 0) {
            }
        }
        return waiting + static_cast<int>(stray.size());
    }
    int read(uint8_t* buffer, int maxBytes) override
    {
        const int n = std::min(maxBytes, static_cast<int>(stray.size()));
        std::copy_n(stray.begin(), n, buffer);
        stray.erase(stray.begin(), stray.begin() + n);
        return n + (cut ? 0 : SilencedDevice::read(buffer + n, maxBytes - n));
    }
    bool write(const uint8_t* data, int length) override { return cut || SilencedDevice::write(data, length); }
    bool setBreak(bool on) override
    {
        if (!cut)
            return SilencedDevice::setBreak(on);
        breaks += on ? 1 : 0;
        return true;
    }
};

class SerialDialogLive : public SimulatedStart {
protected:
    CuttableLine* line = nullptr;

    void SetUp() override
    {
        SimulatedStart::SetUp();
        options.place = defaultPlace();
        wrapDevices(line);
        start();
        run(3.0);
    }

    // Lets time pass and the boxes the ticks asked for come up.
    void wait(double seconds)
    {
        run(seconds);
        QCoreApplication::processEvents();
    }

    std::string status() const { return control<Panel>("Panel_Serial")->caption().toStdString(); }
    // True when a query sent now is answered: the link works.
    bool answers()
    {
        control<Panel>("Panel_DGPS")->setCaption(QStringLiteral("?"));
        programSession().tick().startupCountdown = 4;
        run(0.6);
        return control<Panel>("Panel_DGPS")->caption() != "?";
    }
};

TEST_F(SerialDialogLive, SetPort1At19200KeepsTheLinkWithTheReceiver)
{
    action("ConfigureSerial")->trigger();
    run(0.2);
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_BaudRate")), "9600");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Parity")), "None");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2Input")), "RTCM");
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_Port2Output")), "NMEA");

    choose(control<QComboBox>("ComboBox_BaudRate"), "19200");
    control<QPushButton>("Button_Port1")->click();
    EXPECT_EQ(receiver().port(0).baudRate, 8);
    EXPECT_EQ(receiver().programLine().baudRate, 19200u);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "SIM 19200, 8-None-1");

    // The DGPS query goes out again on the next tick and is answered at 19200.
    control<Panel>("Panel_DGPS")->setCaption(QStringLiteral("?"));
    run(0.2);
    EXPECT_NE(control<Panel>("Panel_DGPS")->caption(), "?");
    EXPECT_EQ(programSession().tick().startupCountdown, 3);

    // It works, so nothing more is said.
    wait(4.0);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(status(), "SIM 19200, 8-None-1");

    // Reopened, the dialog shows what the receiver now holds.
    control<QComboBox>("ComboBox_BaudRate")->setCurrentIndex(-1);
    action("ConfigureSerial")->trigger();
    run(0.2);
    EXPECT_EQ(shown(control<QComboBox>("ComboBox_BaudRate")), "19200");

    const QString artifacts = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
    ASSERT_TRUE(QDir().mkpath(artifacts));
    EXPECT_TRUE(window("Form_Serial")->grab().save(artifacts + QStringLiteral("/serial-ports.png")));
}

// The receiver refuses 110 baud and stays at 9600, while the PC's port went
// to 110: the program hears only garble until it goes back.
TEST_F(SerialDialogLive, SetPort1AtARateTheReceiverCannotFollowFallsBackWithinFiveSeconds)
{
    choose(control<QComboBox>("ComboBox_BaudRate"), "110  (not supported)");
    choose(control<QComboBox>("ComboBox_DataBits"), "8");
    choose(control<QComboBox>("ComboBox_Parity"), "None");
    choose(control<QComboBox>("ComboBox_StopBits"), "1");
    control<QPushButton>("Button_Port1")->click();
    EXPECT_EQ(receiver().programLine().baudRate, 110u);
    EXPECT_EQ(receiver().port(0).baudRate, 7);

    wait(2.8);
    EXPECT_TRUE(boxes.boxes.empty()) << "three seconds are given";
    wait(2.2);
    EXPECT_EQ(boxes.texts(), std::vector<QString>{QStringLiteral(
                                 "The receiver did not answer at 110 baud; back at 9600, 8-None-1.")});
    EXPECT_EQ(status(), "SIM 9600, 8-None-1, 110 baud not answered");
    // Wider than its panel, the text is whole in its tooltip and in the log.
    EXPECT_EQ(control<Panel>("Panel_Serial")->toolTip().toStdString(), status());
    const auto& log = programSession().eventLog().lines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const EventLogLine& l) {
        return l.text == QStringLiteral("Port: SIM 9600, 8-None-1, 110 baud not answered");
    }));
    EXPECT_EQ(receiver().programLine().baudRate, 9600u);
    EXPECT_EQ(line->breaks, 1) << "no break was needed";
    EXPECT_TRUE(answers());
}

// The receiver takes the new settings but its answers no longer arrive:
// back, then a break, then once a minute a break again until it is heard.
TEST_F(SerialDialogLive, SetPort1WithTheReceiverUnheardEndsInASearchOnceAMinute)
{
    choose(control<QComboBox>("ComboBox_BaudRate"), "19200");
    control<QPushButton>("Button_Port1")->click();
    line->silent = true;

    wait(3.4); // no answer at 19200: both sides told to go back
    EXPECT_EQ(receiver().port(0).baudRate, 7);
    EXPECT_EQ(receiver().programLine().baudRate, 9600u);
    EXPECT_EQ(line->breaks, 1);
    wait(3.4); // none there either: break and detect
    EXPECT_EQ(line->breaks, 2);
    wait(6.6); // and none after it
    EXPECT_EQ(status(), "SIM: receiver not found");
    EXPECT_EQ(boxes.texts(), std::vector<QString>{QStringLiteral(
                                 "The receiver did not answer at 19200 baud, nor back at 9600, 8-None-1, nor after a "
                                 "break. Skyvane32 looks for it again once a minute.")});

    wait(50.0);
    EXPECT_EQ(line->breaks, 2);
    wait(10.0);
    EXPECT_EQ(line->breaks, 3) << "a minute on, it is looked for again";

    line->silent = false;
    wait(65.0);
    EXPECT_EQ(status(), "SIM 9600, 8-None-1");
    EXPECT_LE(line->breaks, 4) << "found, it is left alone";
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(answers());
}

// "Set Port 1" reached the receiver, then its cable was cut: the program
// went back, found nothing after a break and searches. With the cable back
// the receiver runs at 19200 and the program at 9600; one report that comes
// whole proves nothing, and the silence after it brings a break at once,
// which finds the receiver where it is.
TEST_F(SerialDialogLive, ALoneReportDoesNotEndTheSearch)
{
    choose(control<QComboBox>("ComboBox_BaudRate"), "19200");
    control<QPushButton>("Button_Port1")->click();
    ASSERT_EQ(receiver().port(0).baudRate, 8);
    line->cut = true;
    wait(14.0);
    ASSERT_EQ(status(), "SIM: receiver not found");
    const int breaks = line->breaks;

    line->cut = false;
    line->stray = frame({0x46, 0x00, 0x00});
    wait(1.0);
    EXPECT_EQ(status(), "SIM: receiver not found") << "one report is no receiver";
    wait(9.0);
    EXPECT_EQ(line->breaks, breaks + 1);
    EXPECT_EQ(status(), "SIM 19200, 8-None-1");
    EXPECT_EQ(receiver().programLine().baudRate, 19200u);
    EXPECT_TRUE(answers());
}

// The receiver's port 1 changed behind the program's back (another program
// on the line, settings it restored at power-on): the program hears nothing
// more, and within a minute it looks for the receiver and finds it.
TEST_F(SerialDialogLive, ASilentLinkIsLookedAtAgainWithinAMinute)
{
    sendPortConfig(programSession().port(), PortConfig{0, 8, 3, 0, 0, 2, 2});
    ASSERT_EQ(receiver().port(0).baudRate, 8);
    ASSERT_EQ(receiver().programLine().baudRate, 9600u);
    wait(55.0);
    EXPECT_EQ(line->breaks, 1) << "start-up's alone";
    EXPECT_EQ(status(), "SIM 9600, 8-None-1");
    wait(10.0);
    EXPECT_EQ(line->breaks, 2);
    EXPECT_EQ(status(), "SIM 19200, 8-None-1");
    EXPECT_TRUE(answers());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SerialDialogLive, SendBreakWithoutAnAnswerSaysSoAndLooksOnceAMinute)
{
    line->silent = true;
    window("Form_Serial")->show();
    control<QPushButton>("Button_Break")->click();
    wait(4.5);
    EXPECT_EQ(line->breaks, 2); // start-up's and this one
    EXPECT_EQ(status(), "SIM: receiver not found");
    EXPECT_TRUE(boxes.boxes.empty()) << "a break the user sent is told by the status alone";
    wait(60.0);
    EXPECT_EQ(line->breaks, 3);

    line->silent = false;
    wait(5.0);
    EXPECT_EQ(status(), "SIM 9600, 8-None-1");
    wait(120.0);
    EXPECT_EQ(line->breaks, 3);
}

TEST_F(SerialDialogLive, SendBreakAnsweredSaysNothingMore)
{
    window("Form_Serial")->show();
    control<QPushButton>("Button_Break")->click();
    wait(5.0);
    EXPECT_EQ(status(), "SIM 9600, 8-None-1");
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(answers());
}

// The virtual receiver behind a raw network stream: bytes pass both ways,
// line settings and breaks stop at the near end.
class RawStream : public SilencedDevice {
public:
    using SilencedDevice::SilencedDevice;
    bool rawLine() const override { return true; }
    bool setLine(const LineSettings&) override { return false; }
    bool setBreak(bool on) override
    {
        if (on)
            ++breaks;
        return false;
    }
};

class RawLink : public SimulatedStart {
protected:
    RawStream* line = nullptr;

    void SetUp() override
    {
        SimulatedStart::SetUp();
        options.place = defaultPlace();
        wrapDevices(line);
        start();
    }
};

TEST_F(RawLink, StartsPollingAtOnceAndTheDialogSaysWhatCannotReachTheReceiver)
{
    run(1.0);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "SIM, raw");
    EXPECT_EQ(line->breaks, 0);
    EXPECT_FALSE(breakTimer()->isActive());
    EXPECT_NE(control<Panel>("Panel_DGPS")->caption(), QString()) << "the start-up queries were answered";

    choose(control<QComboBox>("ComboBox_BaudRate"), "19200");
    choose(control<QComboBox>("ComboBox_DataBits"), "8");
    choose(control<QComboBox>("ComboBox_Parity"), "None");
    choose(control<QComboBox>("ComboBox_StopBits"), "1");
    control<QPushButton>("Button_Port1")->click();
    control<QPushButton>("Button_Break")->click();
    EXPECT_EQ(boxes.texts(),
              (std::vector<QString>{
                  QStringLiteral("SIM is a raw network stream: line settings cannot reach the receiver's port "
                                 "through it, so nothing was sent."),
                  QStringLiteral("SIM is a raw network stream: a break cannot reach the receiver's port through it, "
                                 "so none was sent.")}));
    run(4.0);
    EXPECT_EQ(receiver().port(0).baudRate, 7);
    EXPECT_EQ(line->breaks, 0);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption(), "SIM, raw");
}

// A raw line that falls silent: the start-up queries go out again within a
// minute, the status says when nothing answers them, and no settings are
// named that the line never had.
TEST_F(RawLink, ASilentRawLineIsAskedAgainOnceAMinute)
{
    run(1.0);
    line->silent = true;
    run(55.0);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "SIM, raw");
    run(10.0);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "SIM: receiver not found");
    line->silent = false;
    run(61.0);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "SIM, raw");
    EXPECT_EQ(line->breaks, 0);
    for (const EventLogLine& logged : programSession().eventLog().lines())
        EXPECT_FALSE(logged.text.contains(QStringLiteral("8-None-1"))) << logged.text.toStdString();
}

} // namespace
