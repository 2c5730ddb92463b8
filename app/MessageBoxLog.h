#pragma once

class EventLog;

// Every message box goes into `log` from now on.
void logMessageBoxes(EventLog& log);
