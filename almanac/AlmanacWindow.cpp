/*
 * Builds the transfer window from a form table and fills it from the signals of an
 * AlmanacTransferJob. A transfer's start brings the window to the front, each log line goes to the
 * end of the memo, and the two progress signals set the bar's range and then its value. The memo
 * itself is the log's only store here, so clearing it on close loses those lines.
 */
#include "almanac/AlmanacWindow.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>

#include "almanac/AlmanacTransferJob.h"
#include "platform/FormTable.h"
#include "platform/Panel.h"

namespace {
constexpr int clientWidth = 265;
constexpr int clientHeight = 349;
} // namespace

TForm_Alm::TForm_Alm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Alm"));
    setWindowTitle(QStringLiteral("Almanac Loading Status"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(clientWidth, clientHeight);
    setHint(this, QStringLiteral("Downloading Almanac: packet "));

    using F = TForm_Alm;
    const FormControl form[] = {
        layoutNamed("Window", nullptr, FormLayout::VBox).withMargins(0, 0, 0, 0).spaced(4),
        FORM_KEPT(F::Memo_Alm, "Window", inBox(0, 1)).named("Almanac transfer log").hinted("Almanac Loading: packets 38, 58."),
        layoutNamed("Bar", "Window", FormLayout::HBox, inBox(1)).withMargins(4, 0, 4, 4),
        FORM_KEPT(F::ProgressBar_Alm, "Bar", inBox(0)).named("Blocks transferred"),
    };
    buildForm(this, this, form);
    Memo_Alm->setReadOnly(true);
    Memo_Alm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Alm->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgressBar_Alm->setRange(0, 1);
    ProgressBar_Alm->setValue(0);
    ProgressBar_Alm->setFormat(QStringLiteral("%v of %m blocks"));

    // Centres the window on the free part of its screen: at 265 by 349, rect().center() is (132,
    // 174), taken off the screen's centre to get the top left corner.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_Alm::bindTransfer(AlmanacTransferJob& job)
{
    connect(&job, &AlmanacTransferJob::busyChanged, this, [this](bool busy) {
        // Nothing is done at the end of a transfer, so the window stays up with its log readable.
        if (!busy)
            return;
        show();
        raise();
        activateWindow();
    });
    connect(&job, &AlmanacTransferJob::logged, this, &TForm_Alm::log);
    connect(&job, &AlmanacTransferJob::progressStarted, this, &TForm_Alm::startProgress);
    connect(&job, &AlmanacTransferJob::progressed, this, &TForm_Alm::showProgress);
}

void TForm_Alm::FormClose()
{
    Memo_Alm->clear();
}

void TForm_Alm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TForm_Alm::log(const char* message)
{
    // Always at the end, wherever a click has put the caret.
    QTextCursor cursor = Memo_Alm->textCursor();
    // textCursor() gives a copy. Moving it also drops any selection, which insertText would
    // otherwise replace.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromLatin1(message).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    Memo_Alm->setTextCursor(cursor);
    Memo_Alm->verticalScrollBar()->setValue(Memo_Alm->verticalScrollBar()->maximum());
}

QStringList TForm_Alm::logLines() const
{
    return Memo_Alm->toPlainText().split(QLatin1Char('\n'));
}

void TForm_Alm::startProgress(int blocks)
{
    // A range of 0 to 0 would show a busy bar instead of a count.
    ProgressBar_Alm->setRange(0, blocks > 0 ? blocks : 1);
    // With no blocks the range is 0 to 1, so "%m" would read 1; a fixed text says 0 of 0.
    ProgressBar_Alm->setFormat(blocks > 0 ? QStringLiteral("%v of %m blocks") : QStringLiteral("0 of 0 blocks"));
    ProgressBar_Alm->setValue(0);
}

void TForm_Alm::showProgress(int done)
{
    ProgressBar_Alm->setValue(done);
}
