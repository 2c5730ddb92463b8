#pragma once

class Application;
class EventLog;

// Every message box goes into `log` from now on, until `app` goes: those
// shown while another application's window is active go into that one's.
void logMessageBoxes(const Application& app, EventLog& log);
