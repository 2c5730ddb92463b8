/*
 * Builds a small fixed-size dialog that sends the PC's clock to the receiver. Its controls and
 * click handlers come from one table, which buildForm applies in the constructor. A click on the
 * set button reads the clock, splits it into week and time of week and sends both on the port the
 * dialog was given; the dialog stays open afterwards.
 */
#include "navigation/InitialTimeWindow.h"

#include <QScreen>

#include "config/Commands.h"
#include "navigation/PcClock.h"
#include "platform/FormTable.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"

namespace {

constexpr int clientWidth = 188;
constexpr int clientHeight = 55;

} // namespace

namespace initial_time_form {

using F = TForm_InitialTime;

const FormControl table[] = {
    FORM_KEPT(F::Shape_TimeAccepted, nullptr, at(13, 10))
        .hinted("When red, the receiver already had time from a sattelite and uses that time."),
    FORM_KEPT(F::Label4, nullptr, at(26, 7), "Time Accepted by Receiver")
        .names("Shape_TimeAccepted")
        .hinted("When red, the receiver already has time from a sattelite and uses that time."),
    FORM_KEPT(F::Button_SetTime, nullptr, at(15, 26, 66, 20), "&Set Time").plain().onClick<&F::Button_SetTimeClick>(),
    FORM_KEPT(F::Button_Cancel, nullptr, at(106, 26, 66, 20), "&Close").plain().onClick<&F::Button_CancelClick>(),
};

} // namespace initial_time_form

TForm_InitialTime::TForm_InitialTime(SerialPort& port, QWidget* parent)
    : QDialog(parent)
    , port_(port)
{
    setObjectName(QStringLiteral("Form_InitialTime"));
    setWindowTitle(QStringLiteral("Time From PC"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    setHint(this, QStringLiteral("Set Initial Time: packets 2E, 4E."));

    buildForm(this, this, initial_time_form::table);

    // rect() starts at 0, 0, so its centre is half the window's size; this must follow
    // setFixedSize to use the final size.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_InitialTime::Button_SetTimeClick()
{
    // The PC's UTC goes out as GPS time, no leap seconds applied.
    const InitialTime t = initialTimeOf(pcClockToGpsSeconds(systemClock()));
    // A time of week is below 604800, a range where a float holds whole seconds exactly.
    sendInitialTime(port_, t.timeOfWeek, t.week);
}

void TForm_InitialTime::Button_CancelClick()
{
    reject();
}
