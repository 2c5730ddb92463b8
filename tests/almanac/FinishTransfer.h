#pragma once

#include <gtest/gtest.h>

#include "almanac/AlmanacTransferJob.h"
#include "almanac/AlmanacWindow.h"
#include "app/MainWindow.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"

// The program's almanac window, "Form_Alm".
inline TForm_Alm& almanacWindow()
{
    return *static_cast<TForm_Alm*>(window(QStringLiteral("Form_Alm")));
}

// Starts a transfer with `start` (a command, or the job itself) and runs it
// to its end as the event loop would, `step` of the job's clock passing with
// each look. The result it ended with; 0 when none began (cancelled, or
// refused while one runs).
template <typename Start, typename Step>
int runTransfer(Start start, Step step)
{
    AlmanacTransferJob& job = programMainWindow()->almanacTransfer();
    int result = 0;
    const QMetaObject::Connection ended = QObject::connect(
        &job, &AlmanacTransferJob::finished, [&result](AlmanacTransferJob::Kind, int r) { result = r; });
    start();
    // A transfer that never ends is the fault looked for; this many looks
    // pass every bound many times over.
    for (int looks = 0; job.running() && looks < 1000000; ++looks) {
        step();
        job.look();
    }
    QObject::disconnect(ended);
    EXPECT_FALSE(job.running()) << "the transfer never ended";
    return result;
}
