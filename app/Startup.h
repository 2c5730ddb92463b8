#pragma once

#include <QStringList>

#include "app/ShareArguments.h"
#include "link/PortDriver.h"

#include <string>

class Application;

// Opens the chosen port of `app`'s session, starts the break sequence and remembers the port
// (or that a record file is replayed). On failure shows
// "Could not initialize COM port." with the port and the system's reason
// under it, and returns false: from the command line the program must end
// with status -1; the port dialog offers another port.
bool startLink(Application& app);
// "COM3 (/dev/ttyS2): No such file or directory": the port as the user named
// it, the device that stands for it where that differs, and why it failed.
std::string openFailureDetail(const std::string& name, const std::string& devicePath, const std::string& reason);

// Start-up to shutdown; returns the exit status: 0 also when the port
// dialog was left with Quit. A share asked for starts once the port is open.
int runSkyvane(const QStringList& arguments, const LinkDevices& devices, const ShareRequest& share = {});
