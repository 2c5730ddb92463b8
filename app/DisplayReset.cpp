#include "app/DisplayReset.h"

#include "app/DataAgeDisplay.h"
#include "app/ReportDisplay.h"
#include "app/Views.h"
#include "protocol/Framing.h"

void resetDisplays(LinkFlags& linkFlags)
{
    windowControls.restoreStartState();
    reportState = ReportState{};
    // Early firmware found in a report is forgotten with it; its greyed
    // menu items were put back above.
    linkFlags.detectResult = 0;
    viewData = ViewData{};
    resetDataAge();
}
