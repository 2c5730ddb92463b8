#pragma once

#include <QString>

#include <cstdint>

class StreamShare;
class TForm_Main;

// The main window's session shares its stream: every byte read from the
// receiver goes to the share's clients as it is read. Started by --share or
// the Share Stream dialog; Panel_Share shows how many clients read it.

// Starts sharing on `port` of the loopback address, or of every address when
// `anyAddress`, in place of a share already running. When the port cannot be
// had, a box says so and why, and the program goes on without sharing.
bool startSharing(TForm_Main& form, uint16_t port, bool anyAddress);
void stopSharing(TForm_Main& form);

// "Shared: 3 clients"; "Shared: 1 client".
QString sharedClientsText(int clients);
// Where the stream can be read: "127.0.0.1:5017", or with any address
// "port 5017 of every address of this computer".
QString shareWhereText(const StreamShare& share);
