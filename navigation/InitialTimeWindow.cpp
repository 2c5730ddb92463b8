#include "navigation/InitialTimeWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "config/Commands.h"
#include "navigation/PcClock.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"

namespace {

constexpr int clientWidth = 188;
constexpr int clientHeight = 55;

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int x)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 26, 66, 20);
    button->setAutoDefault(false);
    return button;
}

} // namespace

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

    Shape_TimeAccepted = new Lamp(this, clGray);
    Shape_TimeAccepted->setObjectName(QStringLiteral("Shape_TimeAccepted"));
    Shape_TimeAccepted->move(13, 10);
    setHint(Shape_TimeAccepted,
            QStringLiteral("When red, the receiver already had time from a sattelite and uses that time."));
    Label4 = new QLabel(QStringLiteral("Time Accepted by Receiver"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->move(26, 7);
    Label4->adjustSize();
    Label4->setBuddy(Shape_TimeAccepted);
    setHint(Label4, QStringLiteral("When red, the receiver already has time from a sattelite and uses that time."));

    Button_SetTime = makeButton(this, "Button_SetTime", "&Set Time", 15);
    connect(Button_SetTime, &QPushButton::clicked, this, &TForm_InitialTime::Button_SetTimeClick);
    Button_Cancel = makeButton(this, "Button_Cancel", "&Close", 106);
    connect(Button_Cancel, &QPushButton::clicked, this, &TForm_InitialTime::Button_CancelClick);

    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_InitialTime::Button_SetTimeClick()
{
    // The PC's UTC goes out as GPS time, no leap seconds applied.
    const InitialTime t = initialTimeOf(pcClockToGpsSeconds(systemClock()));
    sendInitialTime(port_, t.timeOfWeek, t.week);
}

void TForm_InitialTime::Button_CancelClick()
{
    reject();
}
