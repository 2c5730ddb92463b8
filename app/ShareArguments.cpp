/*
 * Takes the sharing options out of the argument list and checks them, leaving the other arguments
 * in place.
 */
#include "app/ShareArguments.h"

#include "app/TakeOption.h"

bool takeShareArguments(QStringList& arguments, ShareRequest& request, QString& problem)
{
    request = ShareRequest{};
    request.anyAddress = arguments.removeAll(QStringLiteral("--share-any")) > 0;
    // The index moves on only when takeOption() took nothing. If --share is repeated, the last
    // port counts, but a bad one ends the loop at once.
    for (qsizetype i = 0; i < arguments.size();) {
        QString value;
        bool missing = false;
        if (!takeOption(arguments, i, QStringLiteral("--share"), value, missing)) {
            ++i;
            continue;
        }
        bool ok = false;
        const uint port = value.toUInt(&ok, 10);
        if (missing || !ok || port < 1 || port > 65535) {
            problem = QStringLiteral("--share needs a port from 1 to 65535, not '%1'").arg(value);
            return false;
        }
        request.requested = true;
        request.port = uint16_t(port);
    }
    // Checked after the loop, so the two options may come in either order.
    if (request.anyAddress && !request.requested) {
        problem = QStringLiteral("--share-any goes with --share PORT");
        return false;
    }
    return true;
}
