/*
 * Shows velocity reports in one shared group of widgets. Both entry points parse with the same
 * function and differ only in the view they build; showVelocity then replaces title, hint, labels
 * and values together, so nothing of the other report type is left. A short payload leaves the
 * group as it was.
 */
#include "navigation/VelocityDisplay.h"

#include <QGroupBox>
#include <QLabel>

#include "app/MainWindow.h"
#include "navigation/VelocityView.h"
#include "platform/Panel.h"

namespace {

void showVelocity(const VelocityView& v)
{
    TForm_Main& f = *Form_Main;
    f.GroupBox_Velocity->setTitle(QLatin1String(v.groupCaption));
    setHint(f.GroupBox_Velocity, QLatin1String(v.groupHint));
    // Panels and labels are paired by index, in the same row order as the view's arrays.
    Panel* const panels[3] = {f.Panel_Vel1, f.Panel_Vel2, f.Panel_Vel3};
    QLabel* const labels[3] = {f.Label_Vel1, f.Label_Vel2, f.Label_Vel3};
    for (int i = 0; i < 3; ++i) {
        panels[i]->setCaption(QString::fromLatin1(v.value[i].data()));
        labels[i]->setText(QLatin1String(v.label[i]));
    }
}

} // namespace

void showEcefVelocity(const uint8_t* payload, int length)
{
    if (const auto velocity = parseVelocity(payload, length))
        showVelocity(ecefVelocityView(*velocity));
}

void showEnuVelocity(const uint8_t* payload, int length)
{
    if (const auto velocity = parseVelocity(payload, length))
        showVelocity(enuVelocityView(*velocity));
}
