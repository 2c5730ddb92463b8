/*
 * Turns a command line that asks for a replay into a request, and leaves the file's absolute path
 * as the sole argument. Options are taken out first, then a bare file path is looked for, and only
 * then are the combinations checked.
 */
#include "app/ReplayArguments.h"

#include <QFileInfo>

#include "app/TakeOption.h"

#include <cmath>

bool takeReplayArguments(QStringList& arguments, ReplayRequest& request, QString& problem)
{
    request = ReplayRequest{};
    bool speedGiven = false;
    // The index moves only past what is neither option; after a taken one it stays, as the next
    // argument has slid into its place.
    for (qsizetype i = 0; i < arguments.size();) {
        QString value;
        bool missing = false;
        if (takeOption(arguments, i, QStringLiteral("--replay"), value, missing)) {
            if (missing) {
                problem = QStringLiteral("--replay needs the record file to play");
                return false;
            }
            request.requested = true;
            request.file = QFileInfo(value).absoluteFilePath();
        } else if (takeOption(arguments, i, QStringLiteral("--speed"), value, missing)) {
            bool ok = false;
            const double speed = value.toDouble(&ok);
            if (missing || !ok || !std::isfinite(speed) || speed < 0) {
                problem = QStringLiteral("--speed needs a number of 0 or more, not '%1'").arg(value);
                return false;
            }
            request.speed = speed;
            speedGiven = true;
        } else {
            ++i;
        }
    }
    // A file manager opens a record file as "skyvane32 PATH". Port names
    // never name a regular file: COMn and SIM hold no '/', and a device path
    // is a device.
    if (!request.requested && !arguments.isEmpty() && arguments.first().contains(QLatin1Char('/'))
        && QFileInfo(arguments.first()).isFile()) {
        request.requested = true;
        request.file = QFileInfo(arguments.takeFirst()).absoluteFilePath();
    }
    // Checked after the bare path, so "--speed 2 logs/a.rnb" is accepted.
    if (speedGiven && !request.requested) {
        problem = QStringLiteral("--speed goes with --replay FILE");
        return false;
    }
    if (request.requested) {
        if (!arguments.isEmpty()) {
            problem = QStringLiteral("a replay takes no port: '%1'").arg(arguments.first());
            return false;
        }
        arguments.prepend(request.file);
    }
    return true;
}
