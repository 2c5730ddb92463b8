#include <QCoreApplication>

#include "tests/support/ApplicationEnvironment.h"

// QSerialPort and QProcess need an application object, but no windows.
namespace {

const auto* registered = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QCoreApplication>);

} // namespace
