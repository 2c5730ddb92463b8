/*
 * Carries one tracking payload through parsing and formatting to the panels of both windows. The
 * satellite's colour is set by a separate call, which reads the same global selection that the row
 * formatting is given.
 */
#include "tracking/TrackingDisplay.h"

#include "app/MainWindow.h"
#include "platform/Panel.h"
#include "tracking/AgeChannels.h"
#include "tracking/SatelliteSelectionDisplay.h"
#include "tracking/TrackWindow.h"
#include "tracking/TrackingRow.h"

void showTrackingStatus(const uint8_t* payload, int length)
{
    const auto status = parseTrackingStatus(payload, length);
    if (!status)
        return;
    // Below 8 once parsing has succeeded, so it indexes the panel arrays without another check. It
    // counts from 0, while the row text shows it plus one.
    const int c = status->channel;
    channelAging.reload(c);
    const TrackingRowView v = trackingRowView(*status, usedSatellites);
    TForm_Main& main = *Form_Main;
    Form_Track->Panel_TS[c]->setCaption(QString::fromLatin1(v.text.data()));
    main.Panel_SV[c]->setCaption(QString::fromLatin1(v.sv.data()));
    main.Panel_AMU[c]->setCaption(QString::fromLatin1(v.amu.data()));
    main.Panel_AZ[c]->setCaption(QString::fromLatin1(v.az.data()));
    main.Panel_EL[c]->setCaption(QString::fromLatin1(v.el.data()));
    markSatelliteUsed(status->prn, main.Panel_SV[c]);
}

void markSatelliteUsed(int32_t prn, Panel* panel)
{
    panel->setColor(static_cast<TColor>(satelliteMarkColor(prn, usedSatellites)));
}
