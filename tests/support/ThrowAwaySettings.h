#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <filesystem>
#include <system_error>

#include "tests/support/TemporaryFolder.h"

// What the program remembers, kept in a folder of this process's own rather
// than in the user's: QSettings writes INI files there, and a program a test
// starts finds its configuration there too (XDG_CONFIG_HOME). Made before
// the application object, and removed with it.
class ThrowAwaySettings {
public:
    ThrowAwaySettings()
    {
        const QString path = QString::fromStdString(folder_.path().string());
        qputenv("XDG_CONFIG_HOME", path.toLocal8Bit());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    }

    const std::filesystem::path& path() const { return folder_.path(); }

    // Nothing remembered: what one test leaves never reaches the next.
    void forget() const
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }

private:
    TemporaryFolder folder_;
};
