/*
 * Shows two receiver reports in the options dialog and the main window. Each function parses its
 * payload first and returns without touching a control if that fails, so the earlier display
 * stays. Both forms are reached through global pointers and must exist before a report is decoded.
 */
#include "config/IoOptionsDisplay.h"

#include <QComboBox>
#include <QLabel>

#include "app/MainWindow.h"
#include "config/DatumReport.h"
#include "config/IoOptionsReport.h"
#include "config/IoOptionsWindow.h"
#include "platform/Choices.h"
#include "platform/Panel.h"

void decodeIoOptions(const uint8_t* payload, int length)
{
    const std::optional<IoOptions> options = parseIoOptions(payload, length);
    if (!options)
        return;
    const IoOptionsView v = ioOptionsView(*options);
    TForm_IOOptions& d = *Form_IOOptions;
    d.RadioGroup_Format->setItemIndex(v.format);
    setHint(Form_Main->Label_Datum, QLatin1String(v.labelDatumHint));
    // Read out with the label, so it must change with it.
    Form_Main->Label_Datum->setAccessibleDescription(QLatin1String(v.labelDatumHint));
    Form_Main->Label_Datum->setText(QLatin1String(v.labelDatum));
    d.RadioGroup_AltOut->setItemIndex(v.altOut);
    d.RadioGroup_AltIn->setItemIndex(v.altIn);
    d.RadioGroup_Precision->setItemIndex(v.precision);
    d.RadioGroup_Velocity->setItemIndex(v.velocity);
    d.RadioGroup_Timing->setItemIndex(v.timing);
    Form_Main->Label_TimeMode->setText(QLatin1String(v.labelTimeMode));
}

void decodeDatum(const uint8_t* payload, int length)
{
    const std::optional<DatumReport> datum = parseDatum(payload, length);
    if (!datum)
        return;
    // The list is set by the row that datumRow finds for the reported index, while the panel takes
    // the name for that index directly.
    setComboIndex(Form_IOOptions->ComboBox_Datum, datumRow(datum->index));
    Form_Main->Panel_Datum->setCaption(QLatin1String(datumNameText(datum->index)));
}
