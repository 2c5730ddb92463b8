/*
 * Carries receiver status reports from raw bytes to the main window. Each function parses the
 * payload, turns the result into a view of texts and colours, and copies that view into the
 * widgets of Form_Main, which must exist by then. A payload that is too short changes nothing, so
 * the last status stays on screen.
 */
#include "navigation/ReceiverStatusDisplay.h"

#include <QLabel>

#include "app/MainWindow.h"
#include "navigation/ReceiverStatusView.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"

namespace {

// The lamp texts are written in caption form ("&&" for "&"); the labels have
// buddies, so they show a single ampersand.
void showLamp(Lamp* lamp, QLabel* text, const LampView& view)
{
    // LampColor's enumerators are defined from the TColor constants, so the cast keeps the colour
    // value.
    lamp->setBrushColor(static_cast<TColor>(view.color));
    text->setText(QLatin1String(view.text));
}

} // namespace

void showHealth(const uint8_t* payload, int length)
{
    const auto health = parseHealth(payload, length);
    if (!health)
        return;
    TForm_Main& f = *Form_Main;
    const HealthView v = healthView(*health);
    f.Panel_Health->setCaption(QString::fromLatin1(v.health.data()));
    // Both lamps come from the same report's error bits, so they change together with the caption.
    showLamp(f.Shape_Err1, f.Label_BBRAMLed, v.bbram);
    showLamp(f.Shape_Err2, f.Label_AntennaLed, v.antenna);
}

void showMachineStatus(const uint8_t* payload, int length)
{
    const auto status = parseMachineStatus(payload, length);
    if (!status)
        return;
    TForm_Main& f = *Form_Main;
    const MachineStatusView v = machineStatusView(*status);
    showLamp(f.Shape_Err3, f.Label_RTCLed, v.rtc);
    showLamp(f.Shape_Err4, f.Label_AlmanacLed, v.almanac);
}

void showDgpsMode(const uint8_t* payload, int length)
{
    if (const auto mode = parseDgpsMode(payload, length))
        Form_Main->Panel_DGPS->setCaption(QString::fromLatin1(dgpsModeText(*mode).data()));
}
