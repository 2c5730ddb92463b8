/*
 * Passes parsed set-up reports on to a ReportOutput in two forms: named values taken from the
 * report's own fields, and control updates, mostly from a view computed from the same report. The
 * decoders leave their ReportState parameter unnamed, so what they put out depends on the report
 * alone and not on earlier ones. parseTimeAcceptedReport() makes the struct that
 * showTimeAccepted() takes.
 */
#include "reports/ConfigReports.h"

#include "config/DatumReport.h"
#include "config/FiltersReport.h"
#include "config/IoOptionsReport.h"
#include "config/ReceiverConfigReport.h"
#include "navigation/TimeAccepted.h"

void decodeIoOptions(ReportState&, const IoOptions& options, ReportOutput& out)
{
    // The four option fields go out as whole integers; the view below derives the separate radio
    // group choices from them.
    out.value("position", int64_t(options.position));
    out.value("velocity", int64_t(options.velocity));
    out.value("timing", int64_t(options.timing));
    out.value("auxiliary", int64_t(options.auxiliary));
    const IoOptionsView v = ioOptionsView(options);
    out.index(Window::IoOptions, "RadioGroup_Format", v.format);
    // The datum label takes both a hint and a text from the view, so the two should change
    // together.
    out.hint(Window::Main, "Label_Datum", v.labelDatumHint);
    out.text("Label_Datum", v.labelDatum);
    out.index(Window::IoOptions, "RadioGroup_AltOut", v.altOut);
    out.index(Window::IoOptions, "RadioGroup_AltIn", v.altIn);
    out.index(Window::IoOptions, "RadioGroup_Precision", v.precision);
    out.index(Window::IoOptions, "RadioGroup_Velocity", v.velocity);
    out.index(Window::IoOptions, "RadioGroup_Timing", v.timing);
    out.text("Label_TimeMode", v.labelTimeMode);
}

void decodeDatum(ReportState&, const DatumReport& datum, ReportOutput& out)
{
    out.value("datum", int64_t(datum.index));
    // The list row comes from datumRow() and need not equal the datum index, which goes out
    // unchanged as the value above.
    out.index(Window::IoOptions, "ComboBox_Datum", datumRow(datum.index));
    out.text("Panel_Datum", datumNameText(datum.index));
}

void decodeReceiverConfig(ReportState&, const ReceiverConfig& c, ReportOutput& out)
{
    out.value("receiverMode", int64_t(c.receiverMode));
    out.value("dgpsMode", int64_t(c.dgpsMode));
    out.value("dynamicsCode", int64_t(c.dynamicsCode));
    out.value("trackMode", int64_t(c.trackMode));
    // The masks and the PDOP switch go out without the integer cast that the mode codes and the
    // age limit get. The edit boxes below show the view's text for them instead.
    out.value("elevationMask_rad", c.elevationMask);
    out.value("signalLevelMask_amu", c.signalLevelMask);
    out.value("pdopMask", c.pdopMask);
    out.value("pdopSwitch", c.pdopSwitch);
    out.value("dgpsAgeLimit_s", int64_t(c.dgpsAgeLimit));
    const ReceiverConfigView v = receiverConfigView(c);
    out.index(Window::Gps, "ComboBox_RMode", v.receiverModeRow);
    out.index(Window::Gps, "ComboBox_DifMode", v.dgpsModeRow);
    out.index(Window::Gps, "ComboBox_DCode", v.dynamicsCodeRow);
    out.index(Window::Gps, "ComboBox_TMode", v.trackModeRow);
    out.text(Window::Gps, "Edit_EMask", v.elevationMask.data());
    out.text(Window::Gps, "Edit_SMask", v.signalLevelMask.data());
    out.text(Window::Gps, "Edit_PMask", v.pdopMask.data());
    out.text(Window::Gps, "Edit_PSwitch", v.pdopSwitch.data());
    out.text(Window::Gps, "Edit_DGPSAge", v.dgpsAgeLimit.data());
}

void decodeFilters(ReportState&, const Filters& filters, ReportOutput& out)
{
    // Taken from the report rather than from the check boxes, so the handler described below has
    // no effect on these values.
    out.valueBool("positionVelocityFilter", filters.positionVelocity);
    out.valueBool("staticFilter", filters.staticFilter);
    out.valueBool("altitudeFilter", filters.altitude);
    const FiltersView v = filtersView(filters);
    // Checking the PV box runs its handler, which may clear the static box;
    // the report's static state comes after it, even into a greyed box.
    out.checked(Window::Filters, "CheckBox_Dynamic", v.dynamicChecked);
    out.enabled(Window::Filters, "CheckBox_Static", v.staticEnabled);
    out.checked(Window::Filters, "CheckBox_Static", v.staticChecked);
    out.checked(Window::Filters, "CheckBox_Altitude", v.altitudeChecked);
}

void showTimeAccepted(ReportState&, const TimeAcceptedReport& answer, ReportOutput& out)
{
    out.valueBool("accepted", answer.accepted);
    out.color(Window::InitialTime, "Shape_TimeAccepted", timeAcceptedColor(answer.accepted));
}

std::optional<TimeAcceptedReport> parseTimeAcceptedReport(const uint8_t* payload, int length)
{
    const std::optional<bool> accepted = parseTimeAccepted(payload, length);
    // Tests whether there was an answer, not what it was: a refusal holds false and still yields a
    // report with accepted == false.
    if (!accepted)
        return std::nullopt;
    return TimeAcceptedReport{*accepted};
}
