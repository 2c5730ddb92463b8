// The Record menu: the record file, recording on and off, and what a failed
// write does.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>

#include "app/MainWindow.h"
#include "app/RecordMenu.h"
#include "app/ReplaySession.h"
#include "platform/Dialogs.h"
#include "platform/SettingsPlace.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"

namespace {

const char* const recordFileFilter = "RNBX Files (*.rnb)|*.rnb|All Files (*.*)|*.*";

// A file started while the program has long been running would hold no
// date, datum or DGPS mode: the receiver reports them only when asked, and
// only the start-up asks. The next ticks ask what the start-up ticks ask,
// the rotation's queries coming round within the same second, and the
// answers are recorded as they come. A replay has no receiver to ask.
void askForReceiverState(TForm_Main& form)
{
    if (!replaying(form))
        form.session().repeatStartupQueries();
}

// The choice shared by "&File..." and "&On": a save dialog, which asks before
// an existing file is emptied. Cancelled, the open file (if any) stays.
void chooseRecordFile(TForm_Main& form)
{
    const QString name = dialogs().saveFileName(QLatin1String(dialogName::record), QString::fromLatin1(recordFileFilter));
    if (name.isEmpty())
        return;
    // The old file is closed first, so it is complete even when the same name
    // is chosen again.
    RecordFile& file = form.session().recorder().file();
    file.close();
    if (file.open(std::filesystem::path(name.toStdU16String())) && form.port().flags.recordingOn == 1)
        askForReceiverState(form);
}

void showUnableToOpen()
{
    dialogs().message(QStringLiteral("Unable to open data record file."), QStringLiteral("Error"));
}

} // namespace

void recordingFailed(TForm_Main& form)
{
    const QString reason = QString::fromLocal8Bit(form.session().recorder().file().error().c_str());
    form.RecordDataOffClick();
    // The box waits until the tick that found the failure is over.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [reason] {
            dialogs().message(
                QStringLiteral("Unable to write data record file: %1.\nData recording has been switched off.")
                    .arg(reason),
                QStringLiteral("Error"));
        },
        Qt::QueuedConnection);
}

void TForm_Main::RecordFileClick()
{
    chooseRecordFile(*this);
    if (!session().recorder().file().isOpen())
        showUnableToOpen();
}

void TForm_Main::RecordDataOnClick()
{
    const auto& file = session().recorder().file();
    if (!file.isOpen())
        chooseRecordFile(*this);
    if (!file.isOpen()) {
        showUnableToOpen();
        // A click on an unticked checkable item ticks it; the state says Off.
        RecordDataOn->setChecked(port().flags.recordingOn == 1);
        return;
    }
    if (port().flags.recordingOn != 1)
        session().eventLog().add(QStringLiteral("Recording on: ") + QString::fromStdU16String(file.path().u16string()));
    port().flags.recordingOn = 1;
    askForReceiverState(*this);
    Panel_Record->setHint(QStringLiteral("Data Recording On"), false);
    RecordDataOn->setChecked(true);
    RecordDataOff->setChecked(false);
}

void TForm_Main::RecordDataOffClick()
{
    if (port().flags.recordingOn == 1)
        session().eventLog().add(QStringLiteral("Recording off"));
    port().flags.recordingOn = 0;
    Image_Record1->hide();
    Image_Record2->hide();
    Image_Record3->hide();
    Panel_Record->setHint(QStringLiteral("Data Recording Off"), false);
    RecordDataOn->setChecked(false);
    RecordDataOff->setChecked(true);
}
