/*
 * Returns true once the job has taken the request, not once the almanac is saved: a file that
 * cannot be opened still gives true and is reported in the log.
 */
#include "almanac/AlmanacDownload.h"

#include "almanac/AlmanacFile.h"
#include "almanac/AlmanacTransferJob.h"
#include "platform/Dialogs.h"
#include "platform/SettingsPlace.h"

bool downloadAlmanac(AlmanacTransferJob& job, const ReceiverAlmanacState& receiver)
{
    if (job.running())
        return false;
    // The save dialog asks before an existing file is emptied.
    const QString name =
        dialogs().saveFileName(QLatin1String(dialogName::almanac), QString::fromLatin1(almanacFileFilter));
    if (name.isEmpty())
        return false;
    return job.startDownload(name, receiver);
}
