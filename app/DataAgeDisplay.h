#pragma once

class TForm_Main;

// A report came: the data is fresh again.
void noteReportArrived(double now);

// Every tick while the port is open: after three seconds without a report
// the status strip says for how long, and the main window's value panels
// are greyed (their texts and colours stay); both go when reports come back.
void showDataAge(TForm_Main& form);

// The program starts without any report heard.
void resetDataAge();
