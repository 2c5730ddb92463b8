#include "app/Views.h"

#include "app/ReportDisplay.h"
#include "app/ViewClock.h"
#include "platform/Panel.h"
#include "tracking/TrackWindow.h"
#include "views/DataAge.h"
#include "views/ScatterWindow.h"
#include "views/SignalLevelsWindow.h"
#include "views/SkyPlotWindow.h"

ViewData viewData;

void createViewWindows()
{
    Form_SkyPlot = new TForm_SkyPlot(viewData);
    Form_SignalLevels = new TForm_SignalLevels(viewData);
    Form_Scatter = new TForm_Scatter(viewData);
}

void destroyViewWindows()
{
    delete Form_Scatter;
    Form_Scatter = nullptr;
    delete Form_SignalLevels;
    Form_SignalLevels = nullptr;
    delete Form_SkyPlot;
    Form_SkyPlot = nullptr;
}

void markOldTrackingRows()
{
    if (!Form_Track)
        return;
    const double now = viewSeconds();
    for (int c = 0; c < channelCount; ++c) {
        Panel* row = Form_Track->Panel_TS[c];
        row->setStale(!row->caption().isEmpty() && isStale(viewData.sky.channelHeardAt(c), now));
    }
}

void refreshViews()
{
    const double now = viewSeconds();
    ageViews(viewData, reportState.channelAging);
    if (Form_SkyPlot)
        Form_SkyPlot->refresh(now);
    if (Form_SignalLevels)
        Form_SignalLevels->refresh(now);
    if (Form_Scatter)
        Form_Scatter->refresh(now);
}
