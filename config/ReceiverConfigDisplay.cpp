/*
 * Carries a report into the dialog in three steps: parse the bytes, turn them into rows and texts,
 * and write those into the widgets of the global Form_GPS, which must exist by then. A payload too
 * short to parse leaves the dialog as it was.
 */
#include "config/ReceiverConfigDisplay.h"

#include <QComboBox>
#include <QLineEdit>

#include "config/ReceiverConfigReport.h"
#include "config/ReceiverConfigWindow.h"
#include "platform/Choices.h"

void decodeReceiverConfig(const uint8_t* payload, int length)
{
    const std::optional<ReceiverConfig> config = parseReceiverConfig(payload, length);
    if (!config)
        return;
    const ReceiverConfigView v = receiverConfigView(*config);
    TForm_GPS& d = *Form_GPS;
    // What the user has chosen or typed but not yet sent is overwritten.
    setComboIndex(d.ComboBox_RMode, v.receiverModeRow);
    setComboIndex(d.ComboBox_DifMode, v.dgpsModeRow);
    setComboIndex(d.ComboBox_DCode, v.dynamicsCodeRow);
    setComboIndex(d.ComboBox_TMode, v.trackModeRow);
    d.Edit_EMask->setText(QLatin1String(v.elevationMask.data()));
    d.Edit_SMask->setText(QLatin1String(v.signalLevelMask.data()));
    d.Edit_PMask->setText(QLatin1String(v.pdopMask.data()));
    d.Edit_PSwitch->setText(QLatin1String(v.pdopSwitch.data()));
    d.Edit_DGPSAge->setText(QLatin1String(v.dgpsAgeLimit.data()));
}
