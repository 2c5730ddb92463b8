#include "tracking/ProductWindow.h"

#include <algorithm>

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>

#include "platform/Panel.h"

namespace {

constexpr int productClientHeight = 92;

// One processor's group: a version row and a date row.
QGroupBox* makeProcessorGroup(QWidget* parent, const char* name, const QString& title, int x, int panelWidth,
                              QLabel*& versionLabel, Panel*& version, const char* versionName,
                              QLabel*& dateLabel, Panel*& date, const char* dateName)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(x, 4, 52 + panelWidth + 9, 84);
    const int rows[2] = {24, 52};
    versionLabel = new QLabel(QStringLiteral("Version"), group);
    versionLabel->setGeometry(8, rows[0], 42, 20);
    version = new Panel(group);
    version->setObjectName(QLatin1String(versionName));
    version->setGeometry(52, rows[0], panelWidth, 20);
    dateLabel = new QLabel(QStringLiteral("Date"), group);
    dateLabel->setGeometry(8, rows[1], 42, 20);
    date = new Panel(group);
    date->setObjectName(QLatin1String(dateName));
    date->setGeometry(52, rows[1], panelWidth, 20);
    versionLabel->setBuddy(version);
    dateLabel->setBuddy(date);
    return group;
}

} // namespace

TForm_Product::TForm_Product(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Product"));
    setWindowTitle(QStringLiteral("Product Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    setHint(this, QStringLiteral("Software versions: packets 1F, 45."));

    // Room for the widest date three bytes give, with air beside it.
    const int panelWidth = std::max(66, fontMetrics().horizontalAdvance(QStringLiteral("255/255/255")) + 8);
    GroupBox_Nav = makeProcessorGroup(this, "GroupBox_Nav", QStringLiteral("Navigation Processor"), 5, panelWidth,
                                      Label_NavVersion, Panel_NavVersion, "Panel_NavVersion",
                                      Label_NavDate, Panel_NavDate, "Panel_NavDate");
    const int signalX = GroupBox_Nav->geometry().right() + 1 + 5;
    GroupBox_Signal = makeProcessorGroup(this, "GroupBox_Signal", QStringLiteral("Signal Processor"), signalX,
                                         panelWidth, Label_SigVersion, Panel_SigVersion, "Panel_SigVersion",
                                         Label_SigDate, Panel_SigDate, "Panel_SigDate");
    setFixedSize(GroupBox_Signal->geometry().right() + 1 + 5, productClientHeight);

    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}
