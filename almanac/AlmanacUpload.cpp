/*
 * Refuses while a transfer runs, before any dialog appears; a cancelled dialog gives an empty
 * name, and then the job is not started.
 */
#include "almanac/AlmanacUpload.h"

#include "almanac/AlmanacFile.h"
#include "almanac/AlmanacTransferJob.h"
#include "platform/Dialogs.h"
#include "platform/SettingsPlace.h"

bool uploadAlmanac(AlmanacTransferJob& job)
{
    if (job.running())
        return false;
    const QString name = dialogs().openFileName(QLatin1String(dialogName::almanac),
                                                QString::fromLatin1(almanacFileFilter), true);
    if (name.isEmpty())
        return false;
    return job.startUpload(name);
}
