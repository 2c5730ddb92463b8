#pragma once

class AlmanacTransferJob;

// Initialize > "&Upload Almanac...": asks for an almanac data file and hands
// it to the job, which loads its blocks into the receiver. Returns at once:
// false when a transfer runs already or the dialog was cancelled.
bool uploadAlmanac(AlmanacTransferJob& job);
