// The Profile menu: the receiver's settings saved to a file, set beside one,
// and sent back from one.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/MainWindow.h"
#include "app/ProfileSession.h"

void TForm_Main::buildProfileMenu()
{
    forgetProfileSession();
    ProfileMenu = MainMenu_Main->addMenu(QStringLiteral("&Profile"));
    ProfileMenu->setObjectName(QStringLiteral("ProfileMenu"));
    ProfileSave = ProfileMenu->addAction(QStringLiteral("&Save Profile..."));
    ProfileSave->setObjectName(QStringLiteral("ProfileSave"));
    ProfileSave->setStatusTip(QStringLiteral("Save every setting the receiver reports to a profile file"));
    connect(ProfileSave, &QAction::triggered, this, &TForm_Main::ProfileSaveClick);
    ProfileCompare = ProfileMenu->addAction(QStringLiteral("&Compare with Receiver..."));
    ProfileCompare->setObjectName(QStringLiteral("ProfileCompare"));
    ProfileCompare->setStatusTip(QStringLiteral("Show a profile file beside the receiver's settings"));
    connect(ProfileCompare, &QAction::triggered, this, &TForm_Main::ProfileCompareClick);
    ProfileRestore = ProfileMenu->addAction(QStringLiteral("&Restore Profile..."));
    ProfileRestore->setObjectName(QStringLiteral("ProfileRestore"));
    ProfileRestore->setStatusTip(QStringLiteral("Send the settings of a profile file that the receiver holds otherwise"));
    connect(ProfileRestore, &QAction::triggered, this, &TForm_Main::ProfileRestoreClick);
}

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
