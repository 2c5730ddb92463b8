/*
 * Turns the message boxes that watchMessages reports into single lines of one application's event
 * log.
 */
#include "app/MessageBoxLog.h"

#include <QApplication>

#include "app/Application.h"
#include "platform/Dialogs.h"
#include "session/EventLog.h"

void logMessageBoxes(const Application& app, EventLog& log)
{
    watchMessages(&app, [&app, &log](const QString& text, const QString& caption, const QString& detail) {
        const Application* active = Application::of(QApplication::activeWindow());
        // A null `active` passes: a box tied to no application goes into this log as well.
        if (active && active != &app)
            return;
        QString line = QStringLiteral("Box \"%1\": %2").arg(caption, text);
        if (!detail.isEmpty())
            line += QStringLiteral(" (%1)").arg(detail);
        log.add(line);
    });
}
