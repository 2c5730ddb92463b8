#include "app/DisplayReset.h"

#include "app/MainWindow.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"

void resetDisplays(TForm_Main& form)
{
    form.controls().restoreStartState();
    ReceiverSession& session = form.session();
    session.forgetReports();
    // Early firmware found in a report is forgotten with it; its greyed
    // menu items were put back above.
    session.linkFlags().detectResult = 0;
    form.forgetDataAgeMarks();
}
