/*
 * Turns parsed navigation reports into output items: raw numbers under field names, then texts,
 * hints, colours and visibility for named controls. The formatted strings come from the view
 * helpers, while values that must outlast a report are kept in ReportState. The two position
 * functions draw on the same group, so each also sets the visibility of the panels the other uses.
 * A latitude and longitude position goes on to the delta group, whose start point stays in the
 * state between calls.
 */
#include "reports/NavigationReports.h"

#include "navigation/PositionView.h"
#include "navigation/ReceiverStatusView.h"
#include "navigation/TimeReport.h"
#include "navigation/TimeTexts.h"
#include "navigation/VelocityView.h"

namespace {

// Shared by both position kinds, so the time of fix lands in the same two panels whichever report
// brings it.
void timeOfFix(const TimeOfFixView& v, ReportOutput& out)
{
    out.text("Panel_Time", v.time);
    out.text("Panel_TOW", v.tow);
}

} // namespace

void showEcefPosition(ReportState& state, const EcefPosition& p, ReportOutput& out)
{
    // An ECEF report leaves the delta's start point as it is.
    state.lastPosition = p;
    out.value("x_m", p.x);
    out.value("y_m", p.y);
    out.value("z_m", p.z);
    out.value("timeOfFix_s", p.timeOfFix);

    const EcefPositionView v = ecefPositionView(p);
    out.text("GroupBox_Position", v.groupCaption);
    out.hint(Window::Main, "GroupBox_Position", v.groupHint);
    // Hides the hemisphere, degree and minute panels that an earlier latitude and longitude report
    // may have shown. The X panel stands in for them, and gets its text before it is made visible.
    out.visible("Panel_NorthSouth", false);
    out.visible("Panel_LatDeg", false);
    out.visible("Panel_LatMin", false);
    out.text("Panel_X", v.x);
    out.visible("Panel_X", true);
    out.text("Label_Lat_X", v.labelLatX);
    out.text("Label_Pmode1", v.labelPmode1);
    out.visible("Panel_EastWest", false);
    out.visible("Panel_LonDeg", false);
    out.visible("Panel_LonMin", false);
    out.text("Panel_Y", v.y);
    out.visible("Panel_Y", true);
    out.text("Label_Lon_Y", v.labelLonY);
    out.text("Label_Pmode2", v.labelPmode2);
    out.text("Panel_Alt_Z", v.z);
    out.text("Label_Alt_Z", v.labelAltZ);
    timeOfFix(v.timeOfFix, out);
    // No delta in ECEF mode: the blank covers go over the delta panels.
    out.visible("Panel_DeltaLat", false);
    out.visible("Panel_DeltaLon", false);
    out.visible("Panel_DeltaXYZ", true);
    out.visible("Panel_DeltaXYZ2", true);
}

void showLlaPosition(ReportState& state, const LlaPosition& p, ReportOutput& out)
{
    // Replaces whichever kind of position was stored before, so lastPosition holds only the newest
    // one.
    state.lastPosition = p;
    out.value("latitude_rad", p.latitude);
    out.value("longitude_rad", p.longitude);
    out.value("altitude_m", p.altitude);
    out.value("timeOfFix_s", p.timeOfFix);

    const LlaPositionView v = llaPositionView(p);
    out.text("GroupBox_Position", v.groupCaption);
    out.hint(Window::Main, "GroupBox_Position", v.groupHint);
    out.visible("Panel_X", false);
    out.text("Panel_LatDeg", v.latDeg);
    out.text("Panel_LatMin", v.latMin);
    out.text("Panel_NorthSouth", v.northSouth);
    out.visible("Panel_LatDeg", true);
    out.visible("Panel_LatMin", true);
    out.visible("Panel_NorthSouth", true);
    out.text("Label_Lat_X", v.labelLatX);
    out.text("Label_Pmode1", v.labelPmode1);
    out.visible("Panel_Y", false);
    out.text("Panel_LonDeg", v.lonDeg);
    out.text("Panel_LonMin", v.lonMin);
    out.text("Panel_EastWest", v.eastWest);
    out.visible("Panel_LonDeg", true);
    out.visible("Panel_LonMin", true);
    out.visible("Panel_EastWest", true);
    out.text("Label_Lon_Y", v.labelLonY);
    out.text("Label_Pmode2", v.labelPmode2);
    out.text("Panel_Alt_Z", v.altitude);
    out.text("Label_Alt_Z", v.labelAltZ);
    timeOfFix(v.timeOfFix, out);
    // Passes the raw radians, not the degree texts of the view, and takes away the covers that an
    // ECEF report may have put over the delta panels.
    showDeltaPosition(state, p.latitude, p.longitude, out);
}


void showGpsTime(ReportState& state, const GpsTime& time, ReportOutput& out)
{
    out.value("timeOfWeek_s", time.timeOfWeek);
    out.value("week", int64_t(time.week));
    out.value("gpsUtcOffset_s", time.gpsUtcOffset);
    // Must be stored before the date is formatted, because gpsDateText is given the value from the
    // state.
    state.lastGpsSeconds = gpsSeconds(time);
    out.text("Panel_Week", gpsWeekText(time.week));
    out.text("Panel_Date", gpsDateText(state.lastGpsSeconds));
}

void showDeltaPosition(ReportState& state, double lat, double lon, ReportOutput& out)
{
    const DeltaView v = deltaView(state.deltaOrigin, lat, lon);
    out.visible("Panel_DeltaLat", true);
    out.visible("Panel_DeltaLon", true);
    // The exact opposite of the four settings an ECEF position makes, so either kind can follow
    // the other.
    out.visible("Panel_DeltaXYZ", false);
    out.visible("Panel_DeltaXYZ2", false);
    out.text("Panel_DeltaLat", v.deltaLat);
    out.text("Panel_DeltaLon", v.deltaLon);
}

namespace {

// Both velocity frames use the same rows: keys[0] names velocity.v[0], and the view's first value
// and label go to Panel_Vel1 and Label_Vel1. Taking the keys as a reference to an array of three
// makes a list of another length fail to compile.
void velocity(const Velocity& velocity, const VelocityView& v, const QuotedName (&keys)[3], ReportOutput& out)
{
    for (int i = 0; i < 3; ++i)
        out.value(keys[i], velocity.v[i]);
    out.text("GroupBox_Velocity", v.groupCaption);
    out.hint(Window::Main, "GroupBox_Velocity", v.groupHint);
    static constexpr QuotedName panels[3] = {"Panel_Vel1", "Panel_Vel2", "Panel_Vel3"};
    static constexpr QuotedName labels[3] = {"Label_Vel1", "Label_Vel2", "Label_Vel3"};
    for (int i = 0; i < 3; ++i) {
        out.text(panels[i], v.value[i]);
        out.text(labels[i], v.label[i]);
    }
}

void lamp(const QuotedName& shape, const QuotedName& label, const LampView& v, ReportOutput& out)
{
    out.color(Window::Main, shape, TColor(v.color));
    out.text(label, v.text);
}

} // namespace

void showEcefVelocity(ReportState&, const Velocity& v, ReportOutput& out)
{
    static constexpr QuotedName keys[3] = {"x_mps", "y_mps", "z_mps"};
    velocity(v, ecefVelocityView(v), keys, out);
}

void showEnuVelocity(ReportState&, const Velocity& v, ReportOutput& out)
{
    // The panels are those of the ECEF velocity, so the keys and the view carry the difference:
    // v[1] goes out as y_mps there and as north_mps here.
    static constexpr QuotedName keys[3] = {"east_mps", "north_mps", "up_mps"};
    velocity(v, enuVelocityView(v), keys, out);
}

void showHealth(ReportState& state, const Health& health, ReportOutput& out)
{
    state.healthStatus = health.status;
    out.value("status", int64_t(health.status));
    out.value("errorBits", int64_t(health.errorBits));
    const HealthView v = healthView(health);
    out.text("Panel_Health", v.health);
    // Only the first two lamps follow this report. The other two are set by showMachineStatus, so
    // all four are current only once both reports have come.
    lamp("Shape_Err1", "Label_BBRAMLed", v.bbram, out);
    lamp("Shape_Err2", "Label_AntennaLed", v.antenna, out);
}

void showMachineStatus(ReportState& state, const MachineStatus& status, ReportOutput& out)
{
    state.machineStatusBits = status.statusBits;
    out.value("statusBits", int64_t(status.statusBits));
    const MachineStatusView v = machineStatusView(status);
    lamp("Shape_Err3", "Label_RTCLed", v.rtc, out);
    lamp("Shape_Err4", "Label_AlmanacLed", v.almanac, out);
}

void showDgpsMode(ReportState&, const DgpsMode& mode, ReportOutput& out)
{
    // The mode goes out both as a number and as text, and nothing of it is kept in the state.
    out.value("mode", int64_t(mode.mode));
    out.text("Panel_DGPS", dgpsModeText(mode));
}
