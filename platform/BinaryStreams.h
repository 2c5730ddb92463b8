#pragma once

// Puts standard input, output and error in binary mode, so that record files
// read from standard input and the lines written come through byte for byte
// on systems whose text mode translates line ends.
void useBinaryStandardStreams();
