/*
 * Puts position reports on the main form. Each report function parses its payload, and only a
 * successful parse reaches showEcef or showLla, which turn the values into texts through the view
 * functions and set the panels. The two forms share one group box, so each shows its own panels
 * and hides the other's. LLA reports also go on to the delta group, measured from the start point
 * held here in deltaOrigin.
 */
#include "navigation/PositionDisplay.h"

#include <QGroupBox>
#include <QLabel>

#include "app/DeltaOrigin.h"
#include "app/MainWindow.h"
#include "navigation/PositionView.h"
#include "navigation/TimeDisplay.h"
#include "platform/Panel.h"

DeltaOrigin deltaOrigin;
// An alias, not a copy: a write through this name changes the flag inside the deltaOrigin that
// deltaView is given.
bool& deltaOriginSet = deltaOrigin.deltaOriginSet;

namespace {

// Reads up to the terminating NUL, so the array must hold one. Latin-1 keeps the degree sign's
// byte 0xB0 as one character, where UTF-8 would reject it.
template <std::size_t N>
QString latin1(const std::array<char, N>& text)
{
    return QString::fromLatin1(text.data());
}

void showTimeOfFix(float timeOfFix, const TimeOfFixView& view)
{
    showTimeOfWeek(timeOfFix, Form_Main->Panel_Time);
    Form_Main->Panel_TOW->setCaption(latin1(view.tow));
}

void showEcef(const EcefPosition& position)
{
    // Form_Main must point to the form before the first report arrives.
    TForm_Main& f = *Form_Main;
    const EcefPositionView v = ecefPositionView(position);
    f.GroupBox_Position->setTitle(QLatin1String(v.groupCaption));
    setHint(f.GroupBox_Position, QLatin1String(v.groupHint));

    f.Panel_NorthSouth->hide();
    f.Panel_LatDeg->hide();
    f.Panel_LatMin->hide();
    f.Panel_X->setCaption(latin1(v.x));
    f.Panel_X->show();
    f.Label_Lat_X->setText(QLatin1String(v.labelLatX));
    f.Label_Pmode1->setText(QLatin1String(v.labelPmode1));

    f.Panel_EastWest->hide();
    f.Panel_LonDeg->hide();
    f.Panel_LonMin->hide();
    f.Panel_Y->setCaption(latin1(v.y));
    f.Panel_Y->show();
    f.Label_Lon_Y->setText(QLatin1String(v.labelLonY));
    f.Label_Pmode2->setText(QLatin1String(v.labelPmode2));

    f.Panel_Alt_Z->setCaption(latin1(v.z));
    f.Label_Alt_Z->setText(QLatin1String(v.labelAltZ));
    showTimeOfFix(position.timeOfFix, v.timeOfFix);

    // No delta in ECEF mode; the start point stays as it is.
    f.Panel_DeltaLat->hide();
    f.Panel_DeltaLon->hide();
    f.Panel_DeltaXYZ->show();
    f.Panel_DeltaXYZ2->show();
}

void showLla(const LlaPosition& position)
{
    TForm_Main& f = *Form_Main;
    const LlaPositionView v = llaPositionView(position);
    f.GroupBox_Position->setTitle(QLatin1String(v.groupCaption));
    setHint(f.GroupBox_Position, QLatin1String(v.groupHint));

    // Undoes what an ECEF report showed and hid; needed on every report, since the last one may
    // have been of either form.
    f.Panel_X->hide();
    f.Panel_LatDeg->setCaption(latin1(v.latDeg));
    f.Panel_LatMin->setCaption(latin1(v.latMin));
    f.Panel_NorthSouth->setCaption(latin1(v.northSouth));
    f.Panel_LatDeg->show();
    f.Panel_LatMin->show();
    f.Panel_NorthSouth->show();
    f.Label_Lat_X->setText(QLatin1String(v.labelLatX));
    f.Label_Pmode1->setText(QLatin1String(v.labelPmode1));

    f.Panel_Y->hide();
    f.Panel_LonDeg->setCaption(latin1(v.lonDeg));
    f.Panel_LonMin->setCaption(latin1(v.lonMin));
    f.Panel_EastWest->setCaption(latin1(v.eastWest));
    f.Panel_LonDeg->show();
    f.Panel_LonMin->show();
    f.Panel_EastWest->show();
    f.Label_Lon_Y->setText(QLatin1String(v.labelLonY));
    f.Label_Pmode2->setText(QLatin1String(v.labelPmode2));

    f.Panel_Alt_Z->setCaption(latin1(v.altitude));
    f.Label_Alt_Z->setText(QLatin1String(v.labelAltZ));
    showTimeOfFix(position.timeOfFix, v.timeOfFix);
    // Also takes away the covers showEcef put up, and may write deltaOrigin, so showing an LLA
    // position can change state.
    showDeltaPosition(position.latitude, position.longitude);
}

} // namespace

// A payload too short to parse leaves the last position on the form unchanged.
void showEcefPosition(const uint8_t* payload, int length)
{
    if (const auto position = parseEcefPosition(payload, length))
        showEcef(*position);
}

void showEcefPositionDouble(const uint8_t* payload, int length)
{
    if (const auto position = parseEcefPositionDouble(payload, length))
        showEcef(*position);
}

void showLlaPosition(const uint8_t* payload, int length)
{
    if (const auto position = parseLlaPosition(payload, length))
        showLla(*position);
}

void showLlaPositionDouble(const uint8_t* payload, int length)
{
    if (const auto position = parseLlaPositionDouble(payload, length))
        showLla(*position);
}

// Callable on its own: of the form it touches just the delta group.
void showDeltaPosition(double lat, double lon)
{
    TForm_Main& f = *Form_Main;
    const DeltaView v = deltaView(deltaOrigin, lat, lon);
    f.Panel_DeltaLat->show();
    f.Panel_DeltaLon->show();
    f.Panel_DeltaXYZ->hide();
    f.Panel_DeltaXYZ2->hide();
    f.Panel_DeltaLat->setCaption(latin1(v.deltaLat));
    f.Panel_DeltaLon->setCaption(latin1(v.deltaLon));
}
