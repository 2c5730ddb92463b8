#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <string>

#include "platform/Panel.h"
#include "tests/support/Program.h"

// Waiting on the whole program over a real socket, in real time.

// Runs the event loop, timers and all, until `done` or `ms` passed.
template <typename Done>
bool waitUntil(Done done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

inline std::string panelText(const Panel* panel)
{
    return panel->caption().toStdString();
}

// The start-up sequence is done and the serial status names the port:
// "URL 9600, 8-None-1", or "URL, raw" where the line cannot be set.
inline bool portNamed(const std::string& url)
{
    const std::string status = panelText(control<Panel>("Panel_Serial"));
    return status == url + ", raw"
        || (status.rfind(url + " ", 0) == 0 && status.rfind(url + " lost", 0) != 0 && status != url + " reopened");
}

// The position of a receiver placed at 48° N shown, and its time moving on.
inline bool liveValuesShown(int ms)
{
    if (!waitUntil([] { return panelText(control<Panel>("Panel_LatDeg")).rfind("48", 0) == 0; }, ms))
        return false;
    const std::string time = panelText(control<Panel>("Panel_Time"));
    return !time.empty() && waitUntil([&] { return panelText(control<Panel>("Panel_Time")) != time; }, 3000);
}
