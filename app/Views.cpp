#include "app/Views.h"

#include "platform/Panel.h"
#include "session/ReceiverSession.h"
#include "tracking/TrackWindow.h"
#include "views/DataAge.h"
#include "views/ScatterWindow.h"
#include "views/SignalLevelsWindow.h"
#include "views/SkyPlotWindow.h"

void createViewWindows(ViewData& data)
{
    Form_SkyPlot = new TForm_SkyPlot(data);
    Form_SignalLevels = new TForm_SignalLevels(data);
    Form_Scatter = new TForm_Scatter(data);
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

void markOldTrackingRows(const ReceiverSession& session)
{
    if (!Form_Track)
        return;
    const double now = session.viewSeconds();
    for (int c = 0; c < channelCount; ++c) {
        Panel* row = Form_Track->Panel_TS[c];
        row->setStale(!row->caption().isEmpty() && isStale(session.viewData().sky.channelHeardAt(c), now));
    }
}

void refreshViews(ReceiverSession& session)
{
    const double now = session.viewSeconds();
    ageViews(session.viewData(), session.reportState().channelAging);
    if (Form_SkyPlot)
        Form_SkyPlot->refresh(now);
    if (Form_SignalLevels)
        Form_SignalLevels->refresh(now);
    if (Form_Scatter)
        Form_Scatter->refresh(now);
}
