/*
 * Shows the plot, its scale and a line of counts. Each redraw refreshes the plot and recounts the
 * channels from the same data and time, so nothing is carried over between redraws.
 */
#include "views/SkyPlotWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "views/DataAge.h"
#include "views/LevelScale.h"
#include "views/SkyPlot.h"
#include "views/ViewData.h"

TForm_SkyPlot::TForm_SkyPlot(const ViewData& data)
    : ViewWindow("Form_SkyPlot", QStringLiteral("Sky Plot")), data_(data)
{
    auto* box = new QVBoxLayout(this);
    Plot = new SkyPlot(data, this);
    Scale = new LevelScale(this);
    Label_Summary = new QLabel(this);
    Label_Summary->setObjectName(QStringLiteral("Label_Summary"));
    // Only the plot has a stretch factor, so it takes the extra height when the window grows.
    box->addWidget(Plot, 1);
    box->addWidget(Scale);
    box->addWidget(Label_Summary);
    resize(420, 500);
}

void TForm_SkyPlot::redraw(double now)
{
    Plot->refresh(now);
    int tracked = 0, inFix = 0, old = 0;
    for (const auto& s : data_.sky.channels()) {
        if (!s)
            continue;
        ++tracked;
        inFix += data_.sky.inFix(s->prn);
        // True adds 1; a stale satellite still counts as tracked.
        old += isStale(s->heardAt, now);
    }
    QString summary = QStringLiteral("%1 tracked, %2 in the fix").arg(tracked).arg(inFix);
    if (old)
        summary += QStringLiteral(", %1 with old data (faded)").arg(old);
    Label_Summary->setText(summary);
}
