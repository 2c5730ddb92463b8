#include "views/SignalLevelsWindow.h"

#include <QVBoxLayout>

#include "platform/SettingsPlace.h"
#include "views/SignalBars.h"
#include "views/SignalHistoryChart.h"

TForm_SignalLevels* Form_SignalLevels = nullptr;

TForm_SignalLevels::TForm_SignalLevels(const ViewData& data)
{
    setObjectName(QStringLiteral("Form_SignalLevels"));
    setWindowTitle(QStringLiteral("Signal Levels"));
    setWindowFlag(Qt::Window);
    setProperty(optionalViewProperty, true);
    auto* box = new QVBoxLayout(this);
    Bars = new SignalBars(data, this);
    History = new SignalHistoryChart(data, this);
    box->addWidget(Bars, 2);
    box->addWidget(History, 3);
    resize(560, 560);
}

void TForm_SignalLevels::refresh(double now)
{
    now_ = now;
    if (isVisible())
        redraw();
}

void TForm_SignalLevels::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    redraw();
}

void TForm_SignalLevels::redraw()
{
    Bars->refresh(now_);
    History->refresh(now_);
}
