#include "platform/SettingsPlace.h"

#include <QCoreApplication>
#include <QSettings>

void nameSettingsPlace()
{
    QCoreApplication::setOrganizationName(QLatin1String(settingsOrganization));
    QCoreApplication::setApplicationName(QLatin1String(settingsApplication));
}

std::unique_ptr<QSettings> openSettings()
{
    // The names are given here as well, so that code run without start-up
    // (a test) reads the same place.
    return std::make_unique<QSettings>(QSettings::defaultFormat(), QSettings::UserScope,
                                       QLatin1String(settingsOrganization), QLatin1String(settingsApplication));
}

void forgetSettings()
{
    const auto settings = openSettings();
    settings->clear();
    settings->sync();
}
