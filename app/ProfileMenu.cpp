// The Profile menu's items: the receiver's settings saved to a file, set
// beside one, and sent back from one.
#include "app/MainWindow.h"
#include "app/ProfileSession.h"

void TForm_Main::ProfileSaveClick()
{
    saveProfile();
}

void TForm_Main::ProfileCompareClick()
{
    compareProfile();
}

void TForm_Main::ProfileRestoreClick()
{
    restoreProfile();
}
