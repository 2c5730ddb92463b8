/*
 * Runs one pass over the shared countdowns and empties the panels of the channels that ran out in
 * it, in both the tracking and the main window.
 */
#include "tracking/AgeChannels.h"

#include "app/MainWindow.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "tracking/TrackWindow.h"

ChannelAging channelAging;

void ageChannels()
{
    const auto expired = channelAging.pass();
    for (int c = 0; c < channelCount; ++c) {
        if (!expired.test(c))
            continue;
        Form_Track->Panel_TS[c]->setCaption(QString());
        Form_Main->Panel_SV[c]->setCaption(QString());
        Form_Main->Panel_AMU[c]->setCaption(QString());
        Form_Main->Panel_AZ[c]->setCaption(QString());
        Form_Main->Panel_EL[c]->setCaption(QString());
        // Otherwise an emptied row could keep the colour of a satellite in the fix.
        Form_Main->Panel_SV[c]->setColor(clWindow);
    }
}
