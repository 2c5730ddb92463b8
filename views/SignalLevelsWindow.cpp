/*
 * Stacks the bars above the history chart and hands both the same time on a redraw, so the two
 * halves show one moment.
 */
#include "views/SignalLevelsWindow.h"

#include <QVBoxLayout>

#include "views/SignalBars.h"
#include "views/SignalHistoryChart.h"

TForm_SignalLevels::TForm_SignalLevels(const ViewData& data)
    : ViewWindow("Form_SignalLevels", QStringLiteral("Signal Levels"))
{
    auto* box = new QVBoxLayout(this);
    Bars = new SignalBars(data, this);
    History = new SignalHistoryChart(data, this);
    // Stretch factors 2 and 3 give the chart the larger share of the height.
    box->addWidget(Bars, 2);
    box->addWidget(History, 3);
    resize(560, 560);
}

void TForm_SignalLevels::redraw(double now)
{
    Bars->refresh(now);
    History->refresh(now);
}
