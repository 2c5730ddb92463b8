#include "config/FiltersDisplay.h"

#include <QCheckBox>

#include "config/FiltersReport.h"
#include "config/FiltersWindow.h"

void decodeFilters(const uint8_t* payload, int length)
{
    const std::optional<Filters> filters = parseFilters(payload, length);
    if (!filters)
        return;
    const FiltersView v = filtersView(*filters);
    TForm_Filters& d = *Form_Filters;
    // A change of the PV box runs its handler, which may clear the static box;
    // the report's static state is written after it, even into a greyed box.
    d.CheckBox_Dynamic->setChecked(v.dynamicChecked);
    d.CheckBox_Static->setEnabled(v.staticEnabled);
    d.CheckBox_Static->setChecked(v.staticChecked);
    d.CheckBox_Altitude->setChecked(v.altitudeChecked);
}
