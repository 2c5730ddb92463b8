#include "app/MessageBoxLog.h"

#include "platform/Dialogs.h"
#include "session/EventLog.h"

void logMessageBoxes(EventLog& log)
{
    watchMessages([&log](const QString& text, const QString& caption, const QString& detail) {
        QString line = QStringLiteral("Box \"%1\": %2").arg(caption, text);
        if (!detail.isEmpty())
            line += QStringLiteral(" (%1)").arg(detail);
        log.add(line);
    });
}
