#include "app/EventLogWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "session/EventLog.h"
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

    Memo_EventLog = new QPlainTextEdit(this);
    Memo_EventLog->setObjectName(QStringLiteral("Memo_EventLog"));
    Memo_EventLog->setReadOnly(true);
    Memo_EventLog->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo_EventLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_EventLog->setMaximumBlockCount(eventLogCapacity);
    Memo_EventLog->setAccessibleName(QStringLiteral("Event log, times in UTC"));
    Memo_EventLog->setStatusTip(QStringLiteral("Notices of the link, the port, recording, resets and message boxes"));

    Button_CopyAll = new QPushButton(QStringLiteral("&Copy All"), this);
    Button_CopyAll->setObjectName(QStringLiteral("Button_CopyAll"));
    Button_CopyAll->setStatusTip(QStringLiteral("Copy the whole log to the clipboard"));
    connect(Button_CopyAll, &QPushButton::clicked, this, &TForm_EventLog::Button_CopyAllClick);
    Button_Close = new QPushButton(QStringLiteral("C&lose"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    connect(Button_Close, &QPushButton::clicked, this, &TForm_EventLog::Button_CloseClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_CopyAll);
    buttons->addWidget(Button_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo_EventLog);
    layout->addLayout(buttons);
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
