#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Sharing asked for on the command line: --share PORT [--share-any].
struct ShareRequest {
    bool requested = false;
    uint16_t port = 0;
    bool anyAddress = false; // every address of the machine, not only loopback
};

// Takes --share PORT (or --share=PORT) and --share-any out of `arguments`.
// False, with `problem` saying what is wrong, for a port that is not a
// number from 1 to 65535, or --share-any without --share.
bool takeShareArguments(QStringList& arguments, ShareRequest& request, QString& problem);
