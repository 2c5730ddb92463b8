#pragma once

#include <QString>
#include <QStringList>

// A replay asked for on the command line: --replay FILE [--speed X].
struct ReplayRequest {
    bool requested = false;
    QString file;       // absolute
    double speed = 1.0; // receiver seconds per second; 0 as fast as it goes
};

// Takes --replay FILE (or --replay=FILE), or a path to a regular file where
// the port goes, and --speed X (or --speed=X) out of `arguments` and puts
// the file's absolute path first, where the port goes, so that
// the port choice opens it like a device path. False, with `problem` saying
// what is wrong, for a missing file name, a speed that is not a number of 0
// or more, --speed without --replay, or a port beside a replay.
bool takeReplayArguments(QStringList& arguments, ReplayRequest& request, QString& problem);
