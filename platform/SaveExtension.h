#pragma once

#include <QString>

// The extension a save dialog adds to a name typed without one: that of the
// filter's first pattern, "dat" for "Data Files (*.dat)|*.dat|All Files
// (*.*)|*.*"; empty when the first pattern names no extension ("*.*").
QString filterExtension(const QString& filter);

// `name` with the filter's extension added when its file part has none, so
// that an open dialog with the same filter finds the file. A file that exists
// under the name as given (a device, a file chosen in the list) is taken as
// it is named.
QString withFilterExtension(const QString& name, const QString& filter);
