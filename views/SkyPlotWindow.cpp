#include "views/SkyPlotWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/SettingsPlace.h"
#include "views/DataAge.h"
#include "views/LevelScale.h"
#include "views/SkyPlot.h"
#include "views/ViewData.h"

TForm_SkyPlot* Form_SkyPlot = nullptr;

TForm_SkyPlot::TForm_SkyPlot(const ViewData& data)
    : data_(data)
{
    setObjectName(QStringLiteral("Form_SkyPlot"));
    setWindowTitle(QStringLiteral("Sky Plot"));
    setWindowFlag(Qt::Window);
    setProperty(optionalViewProperty, true);
    auto* box = new QVBoxLayout(this);
    Plot = new SkyPlot(data, this);
    Scale = new LevelScale(this);
    Label_Summary = new QLabel(this);
    Label_Summary->setObjectName(QStringLiteral("Label_Summary"));
    box->addWidget(Plot, 1);
    box->addWidget(Scale);
    box->addWidget(Label_Summary);
    resize(420, 500);
}

void TForm_SkyPlot::refresh(double now)
{
    now_ = now;
    if (isVisible())
        redraw();
}

void TForm_SkyPlot::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    redraw();
}

void TForm_SkyPlot::redraw()
{
    const double now = now_;
    Plot->refresh(now);
    int tracked = 0, inFix = 0, old = 0;
    for (const auto& s : data_.sky.channels()) {
        if (!s)
            continue;
        ++tracked;
        inFix += data_.sky.inFix(s->prn);
        old += isStale(s->heardAt, now);
    }
    QString summary = QStringLiteral("%1 tracked, %2 in the fix").arg(tracked).arg(inFix);
    if (old)
        summary += QStringLiteral(", %1 with old data (faded)").arg(old);
    Label_Summary->setText(summary);
}
