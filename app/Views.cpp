#include "app/Views.h"

#include "app/Application.h"
#include "app/ReportDisplay.h"
#include "app/ViewClock.h"
#include "platform/Panel.h"
#include "tracking/TrackWindow.h"
#include "views/DataAge.h"
#include "views/ViewWindow.h"

ViewData viewData;

void markOldTrackingRows(Application& app)
{
    auto* track = static_cast<TForm_Track*>(app.madeWindow(AppWindow::Track));
    if (!track)
        return;
    const double now = viewSeconds();
    for (int c = 0; c < channelCount; ++c) {
        Panel* row = track->Panel_TS[c];
        row->setStale(!row->caption().isEmpty() && isStale(viewData.sky.channelHeardAt(c), now));
    }
}

void refreshViews(Application& app)
{
    const double now = viewSeconds();
    ageViews(viewData, reportState.channelAging);
    // A view not made yet draws from the data as it is made.
    for (const AppWindow id : {AppWindow::SkyPlot, AppWindow::SignalLevels, AppWindow::Scatter})
        if (auto* view = static_cast<ViewWindow*>(app.madeWindow(id)))
            view->refresh(now);
}
