#include "app/EventLogWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include "session/EventLog.h"
#include "platform/FormTable.h"
#include "platform/SettingsPlace.h"

namespace {

// A cursor left at the end of the log would keep it scrolled to the end of
// its last line, the time out of sight: while the cursor is on the last line
// (nothing selected), it goes to the start of the new one.
void appendTo(QPlainTextEdit* memo, const QString& text)
{
    const QTextCursor cursor = memo->textCursor();
    const bool following = !cursor.hasSelection() && cursor.block() == memo->document()->lastBlock();
    memo->appendPlainText(text);
    if (following)
        memo->setTextCursor(QTextCursor(memo->document()->lastBlock()));
}

} // namespace

TForm_EventLog::TForm_EventLog(const EventLog& log)
{
    setObjectName(QStringLiteral("Form_EventLog"));
    setWindowTitle(QStringLiteral("Event Log"));
    setWindowFlag(Qt::Window);
    // Opened again at the next start when it was open at the end.
    setProperty(optionalViewProperty, true);

    using F = TForm_EventLog;
    const FormControl form[] = {
        layoutNamed("Window", nullptr, FormLayout::VBox),
        FORM_KEPT(F::Memo_EventLog, "Window", inBox(0)).named("Event log, times in UTC"),
        layoutNamed("Buttons", "Window", FormLayout::HBox, inBox(1)),
        stretch("Buttons", inBox(0)),
        FORM_KEPT(F::Button_CopyAll, "Buttons", inBox(1), "&Copy All").onClick<&F::Button_CopyAllClick>(),
        FORM_KEPT(F::Button_Close, "Buttons", inBox(2), "C&lose").onClick<&F::Button_CloseClick>(),
    };
    buildForm(this, this, form);
    Memo_EventLog->setReadOnly(true);
    Memo_EventLog->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo_EventLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_EventLog->setMaximumBlockCount(eventLogCapacity);
    Memo_EventLog->setStatusTip(QStringLiteral("Notices of the link, the port, recording, resets and message boxes"));
    Button_CopyAll->setStatusTip(QStringLiteral("Copy the whole log to the clipboard"));
    resize(560, 300);

    for (const EventLogLine& line : log.lines())
        appendTo(Memo_EventLog, eventLogText(line));
    connect(&log, &EventLog::added, this, [this](const EventLogLine& line) { appendTo(Memo_EventLog, eventLogText(line)); });
}

TForm_EventLog::~TForm_EventLog()
{
}

void TForm_EventLog::Button_CopyAllClick()
{
    QApplication::clipboard()->setText(Memo_EventLog->toPlainText());
}

void TForm_EventLog::Button_CloseClick()
{
    hide();
}
