/*
 * Ages the session's view data and redraws the views already made, and separately greys tracking
 * rows by the age of their channel. Both judge age by the session's clock.
 */
#include "app/Views.h"

#include "app/Application.h"
#include "platform/Panel.h"
#include "session/ReceiverSession.h"
#include "tracking/TrackWindow.h"
#include "views/DataAge.h"
#include "views/ViewWindow.h"

void markOldTrackingRows(Application& app)
{
    auto* track = static_cast<TForm_Track*>(app.madeWindow(AppWindow::Track));
    if (!track)
        return;
    const ReceiverSession& session = app.session();
    const double now = session.viewSeconds();
    for (int c = 0; c < channelCount; ++c) {
        Panel* row = track->Panel_TS[c];
        // Row c shows channel c. An emptied row is set not stale, whatever the age of its channel.
        row->setStale(!row->caption().isEmpty() && isStale(session.viewData().sky.channelHeardAt(c), now));
    }
}

void refreshViews(Application& app)
{
    ReceiverSession& session = app.session();
    const double now = session.viewSeconds();
    // Aged before the redraws, so they draw from the aged data.
    ageViews(session.viewData(), session.reportState().channelAging);
    // A view not made yet draws from the data as it is made.
    for (const AppWindow id : {AppWindow::SkyPlot, AppWindow::SignalLevels, AppWindow::Scatter})
        if (auto* view = static_cast<ViewWindow*>(app.madeWindow(id)))
            view->refresh(now);
}
