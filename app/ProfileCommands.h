#pragma once

#include <QString>

#include "reports/Profile.h"

struct ReceiverLink;
struct SerialPort;

// What a profile sends: the queries of every setting, and a setting of the
// file sent back as its command, from the file's bytes.

// The firmware versions too: a saved profile names its receiver.
void queryProfileSettings(SerialPort& port);

// Any setting but port 1.
void sendProfileSetting(SerialPort& port, ProfileSetting setting, const ProfilePayload& payload);

// Port 1 carries the PC's own link: it changes as "&Set Port 1" changes it,
// RNBX both ways, the PC's port with it, and must prove itself at the new
// settings. Empty when sent, else why it was not.
QString sendPort1Setting(ReceiverLink& link, const ProfilePayload& payload);
