/*
 * Puts each parsed satellite, tracking and firmware report out twice: first its fields as named
 * values, then the texts and colors that the view functions prepare for the window controls. The
 * functions are tied together by ReportState: a satellite selection leaves the used satellites
 * there for the tracking rows, a tracking status reloads the aging of its channel, and the aging
 * pass empties the rows that have expired. A tracking row is built with the selection shown last,
 * so the order in which reports come matters.
 */
#include "reports/TrackingReports.h"

#include <algorithm>

#include "reports/ControlNames.h"
#include "tracking/SoftwareVersions.h"
#include "tracking/TrackingRow.h"

void showSatelliteSelection(ReportState& state, const SatelliteSelection& selection, ReportOutput& out)
{
    out.value("mode", int64_t(selection.mode));
    out.value("satelliteCount", int64_t(selection.selectedSvCount));
    out.value("pdop", selection.pdop);
    out.value("hdop", selection.hdop);
    out.value("vdop", selection.vdop);
    out.value("tdop", selection.tdop);

    state.selectedSvCount = selection.selectedSvCount;
    const SatelliteSelectionView v = satelliteSelectionView(selection);
    out.text("Panel_RecMode", v.recMode);
    static constexpr QuotedName dops[4] = {"Panel_PDOP", "Panel_HDOP", "Panel_VDOP", "Panel_TDOP"};
    // Pointers in the order of `dops`, so that one index picks a control and its text; change both
    // lists together.
    const std::array<char, 48>* const texts[4] = {&v.pdop, &v.hdop, &v.vdop, &v.tdop};
    for (int i = 0; i < 4; ++i) {
        out.text(Window::Track, dops[i], *texts[i]);
        out.text(Window::Main, dops[i], *texts[i]);
    }
    // showTrackingStatus hands this to trackingRowView. Rows already shown are not redrawn here;
    // they take up the new selection with their channel's next report.
    state.usedSatellites = usedSatellitesOf(selection);
    std::string_view list = out.text(Window::Track, "Panel_SVSel", v.svSel);
    // For a text of blanks alone find_first_not_of gives npos; min turns that into the full size,
    // so the list becomes empty and remove_prefix stays within the text.
    list.remove_prefix(std::min(list.find_first_not_of(' '), list.size()));
    out.valueText("satellites", list);
}

void showTrackingStatus(ReportState& state, const TrackingStatus& s, ReportOutput& out)
{
    out.value("prn", int64_t(s.prn));
    out.value("slot", int64_t(s.slot));
    // Counted from 0 in the report, from 1 in the value: channel 0 is given as 1.
    out.value("channel", int64_t(s.channel + 1));
    out.value("acquisition", int64_t(s.acquisition));
    out.value("ephemeris", int64_t(s.ephemeris));
    out.value("signalLevel_amu", s.signalLevel);
    out.value("measurementTime_s", s.measurementTime);
    out.value("elevation_rad", s.elevation);
    out.value("azimuth_rad", s.azimuth);
    out.value("oldData", int64_t(s.oldData));
    out.value("integerMs", int64_t(s.integerMs));
    out.value("badData", int64_t(s.badData));
    out.value("dataCollection", int64_t(s.dataCollection));

    // Indexes the name tables as it is, so it has to be a valid row number before it comes here.
    const int c = s.channel;
    state.channelAging.reload(c);
    const TrackingRowView v = trackingRowView(s, state.usedSatellites);
    out.text(Window::Track, panelTsNames[c], v.text);
    out.text(panelSvNames[c], v.sv);
    out.text(panelAmuNames[c], v.amu);
    out.text(panelAzNames[c], v.az);
    out.text(panelElNames[c], v.el);
    out.color(Window::Main, panelSvNames[c], TColor(v.svColor));
}

void disableConfigurationCommands(ReportOutput& out)
{
    out.enabled(Window::Main, "ConfigureGPS", false);
    out.enabled(Window::Main, "ConfigureFilters", false);
    out.enabled(Window::Main, "ConfigureSerial", false);
}

void showSoftwareVersions(ReportState& state, const SoftwareVersions& s, ReportOutput& out)
{
    out.value("navigationMajor", int64_t(s.navMajor));
    out.value("navigationMinor", int64_t(s.navMinor));
    out.value("signalMajor", int64_t(s.sigMajor));
    out.value("signalMinor", int64_t(s.sigMinor));

    const SoftwareVersionsView v = softwareVersionsView(s);
    out.text(Window::Product, "Panel_NavVersion", v.navVersion);
    out.text("Panel_Version", v.version);
    out.text(Window::Product, "Panel_NavDate", v.navDate);
    out.text(Window::Product, "Panel_SigVersion", v.sigVersion);
    out.text(Window::Product, "Panel_SigDate", v.sigDate);
    // The rule sees detectResult as it was before this report; only then is it set to 1.
    if (appliesEarlyFirmwareRule(s, state.detectResult)) {
        state.detectResult = 1;
        disableConfigurationCommands(out);
    }
}

void ageChannels(ReportState& state, ReportOutput& out)
{
    // Taken once, ahead of the loop, so a tick makes one pass whatever the number of channels.
    const auto expired = state.channelAging.pass();
    for (int c = 0; c < channelCount; ++c) {
        if (!expired.test(std::size_t(c)))
            continue;
        // The same five controls that showTrackingStatus fills: one added there has to be emptied
        // here too.
        out.text(Window::Track, panelTsNames[c], {});
        out.text(panelSvNames[c], {});
        out.text(panelAmuNames[c], {});
        out.text(panelAzNames[c], {});
        out.text(panelElNames[c], {});
        out.color(Window::Main, panelSvNames[c], clWindow);
    }
}
