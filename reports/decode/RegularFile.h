#pragma once

#include <cstdio>
#include <string>

// A file named on the command line, opened for reading only when it is a
// regular file: a FIFO would wait for a writer, a device would never end, a
// folder reads as an error. Null with `why` set to the reason otherwise
// ("No such file or directory", "Is a directory", "Is a FIFO, not a regular
// file").
std::FILE* openRegularFile(const char* name, std::string& why);
