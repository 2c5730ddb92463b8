#include "platform/BinaryStreams.h"

// Text and binary mode are the same here.
void useBinaryStandardStreams() {}
