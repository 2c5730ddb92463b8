#pragma once

#include <QString>

#include <memory>

class QSettings;

// Where the program keeps what it remembers between runs: the platform's
// usual place for these names (~/.config/Skyvane32/Skyvane32.conf, the
// registry on Windows). Every key is named here.
inline constexpr char settingsOrganization[] = "Skyvane32";
inline constexpr char settingsApplication[] = "Skyvane32";

namespace settingsKey {
// The port last started: a port name as the program takes it ("COM2",
// "/dev/ttyUSB0", "SIM"), or replayPort.
inline constexpr char lastPort[] = "port/last";
inline constexpr char replayPort[] = "REPLAY";
// The TCP port the stream was last shared on; sharing itself is not
// started again by itself.
inline constexpr char sharePort[] = "share/port";
// One group per top-level window, named by its object name: x, y, width,
// height, and for an optional view whether it was open.
inline constexpr char windows[] = "windows";
inline constexpr char x[] = "x";
inline constexpr char y[] = "y";
inline constexpr char width[] = "width";
inline constexpr char height[] = "height";
inline constexpr char open[] = "open";
// The last folder of each file dialog, by the dialog's name.
inline constexpr char folders[] = "folders";
} // namespace settingsKey

// The names each file dialog is known by.
namespace dialogName {
inline constexpr char record[] = "record";
inline constexpr char almanac[] = "almanac";
inline constexpr char replay[] = "replay";
inline constexpr char profile[] = "profile";
inline constexpr char profileText[] = "profileText";
} // namespace dialogName

// A top-level window whose dynamic property of this name is true is an
// optional view: one that was open when the program ended opens again.
inline constexpr char optionalViewProperty[] = "skyvaneOptionalView";

// The application's names, which settle the place; once, at start-up.
void nameSettingsPlace();
// The settings, read from their place. The file format in use is QSettings'
// default format, which tests turn to INI files in a folder of their own.
std::unique_ptr<QSettings> openSettings();
// Everything remembered is forgotten.
void forgetSettings();
