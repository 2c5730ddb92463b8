// The Profile menu's items: the receiver's settings saved to a file, set
// beside one, and sent back from one.
#include "app/MainWindow.h"
#include "app/ProfileJob.h"

void TForm_Main::ProfileSaveClick()
{
    profileJob().save();
}

void TForm_Main::ProfileCompareClick()
{
    profileJob().compare();
}

void TForm_Main::ProfileRestoreClick()
{
    profileJob().restore();
}
