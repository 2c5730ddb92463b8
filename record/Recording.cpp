#include "record/Recording.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>

#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "record/RecordFrame.h"

RecordFile recordFile;

namespace {

const char* const recordFileFilter = "RNBX Files (*.rnb)|*.rnb|All Files (*.*)|*.*";

// A received payload of any length fits; the receive path allocates nothing.
uint8_t recordBuffer[maxRecordFrameSize];

// The choice shared by "&File..." and "&On": a save dialog, which asks before
// an existing file is emptied. Cancelled, the open file (if any) stays.
void chooseRecordFile()
{
    const QString name = dialogs().saveFileName(QString::fromLatin1(recordFileFilter));
    if (name.isEmpty())
        return;
    // The old file is closed first, so it is complete even when the same name
    // is chosen again.
    closeRecordFile();
    recordFile.open(std::filesystem::path(name.toStdU16String()));
}

void showUnableToOpen()
{
    dialogs().message(QStringLiteral("Unable to open data record file."), QStringLiteral("Error"));
}

void recordingFailed()
{
    const QString reason = QString::fromLocal8Bit(recordFile.error().c_str());
    Form_Main->RecordDataOffClick();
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

} // namespace

void recordPacket(uint8_t id, const uint8_t* payload, int32_t length)
{
    if (!recordFile.isOpen())
        return;
    const int size = encodeRecordFrame(id, payload, length, recordBuffer);
    if (!recordFile.write(recordBuffer, size))
        recordingFailed();
}

void closeRecordFile()
{
    recordFile.close();
}

void TForm_Main::RecordFileClick()
{
    chooseRecordFile();
    if (!recordFile.isOpen())
        showUnableToOpen();
}

void TForm_Main::RecordDataOnClick()
{
    if (!recordFile.isOpen())
        chooseRecordFile();
    if (!recordFile.isOpen()) {
        showUnableToOpen();
        // A click on an unticked checkable item ticks it; the state says Off.
        RecordDataOn->setChecked(linkFlags.recordingOn == 1);
        return;
    }
    linkFlags.recordingOn = 1;
    Panel_Record->setHint(QStringLiteral("Data Recording On"), false);
    RecordDataOn->setChecked(true);
    RecordDataOff->setChecked(false);
}

void TForm_Main::RecordDataOffClick()
{
    linkFlags.recordingOn = 0;
    Image_Record1->hide();
    Image_Record2->hide();
    Image_Record3->hide();
    Panel_Record->setHint(QStringLiteral("Data Recording Off"), false);
    RecordDataOn->setChecked(false);
    RecordDataOff->setChecked(true);
}
