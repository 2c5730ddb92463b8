#pragma once

#include <QSerialPort>

// Blocks until the system has sent every byte handed to the device (one
// source per system). False when the system reports an error.
bool drainSerialOutput(QSerialPort& port);
