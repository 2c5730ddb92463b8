/*
 * Holds the main window's part in ending the program: the recorder is closed before the port, and
 * Ctrl+Q closes the window just as the user would.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QKeySequence>

#include "app/Application.h"
#include "link/PortDriver.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"

void TForm_Main::FormDestroy()
{
    session().recorder().close();
    closePort(port());
}

void TForm_Main::rememberWindows()
{
    app_.rememberWindows();
}

void TForm_Main::buildQuitShortcut()
{
    QuitProgram = new QAction(QStringLiteral("Quit"), this);
    QuitProgram->setObjectName(QStringLiteral("QuitProgram"));
    QuitProgram->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Works from any of the program's windows, not just this one.
    QuitProgram->setShortcutContext(Qt::ApplicationShortcut);
    // The shortcut acts only once the action belongs to a widget.
    addAction(QuitProgram);
    connect(QuitProgram, &QAction::triggered, this, &QWidget::close);
}
