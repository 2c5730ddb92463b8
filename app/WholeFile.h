#pragma once

#include <QString>

#include <cstdint>
#include <string>

// Small files read and written whole. A write goes to a file beside the
// target that is renamed over it only once complete, so a failed write
// never leaves half a file, nor harms the file it was to replace.

// False with `why` set when the file cannot be read, is no regular file
// (a FIFO would wait for a writer forever) or is longer than `maxBytes`.
bool readWholeFile(const QString& name, int64_t maxBytes, std::string& text, QString& why);
bool writeWholeFile(const QString& name, const std::string& text, QString& why);
