/*
 * Shows a satellite selection report in both windows and keeps what later reports need from it:
 * the count and the PRNs in the fix. A payload that is too short returns early, leaving the
 * captions and both globals at their last values.
 */
#include "tracking/SatelliteSelectionDisplay.h"

#include "app/MainWindow.h"
#include "platform/Panel.h"
#include "tracking/TrackWindow.h"

UsedSatellites usedSatellites{};
uint8_t selectedSvCount = 0;

void showSatelliteSelection(const uint8_t* payload, int length)
{
    const auto selection = parseSatelliteSelection(payload, length);
    if (!selection)
        return;
    selectedSvCount = selection->selectedSvCount;
    const SatelliteSelectionView v = satelliteSelectionView(*selection);
    TForm_Main& main = *Form_Main;
    TForm_Track& track = *Form_Track;
    main.Panel_RecMode->setCaption(QString::fromLatin1(v.recMode.data()));

    const std::pair<Panel*, Panel*> dops[4] = {
        {track.Panel_PDOP, main.Panel_PDOP},
        {track.Panel_HDOP, main.Panel_HDOP},
        {track.Panel_VDOP, main.Panel_VDOP},
        {track.Panel_TDOP, main.Panel_TDOP},
    };
    // Same order as dops above, as the loop pairs the two by index.
    const std::array<char, 48>* const texts[4] = {&v.pdop, &v.hdop, &v.vdop, &v.tdop};
    for (int i = 0; i < 4; ++i) {
        const QString text = QString::fromLatin1(texts[i]->data());
        dops[i].first->setCaption(text);
        dops[i].second->setCaption(text);
    }

    // Replaces the whole set, so satellites that left the fix drop out. Only the first eight are
    // kept here, while the caption below shows the full list.
    usedSatellites = usedSatellitesOf(*selection);
    track.Panel_SVSel->setCaption(QString::fromLatin1(v.svSel.data()));
}
