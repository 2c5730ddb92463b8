#pragma once

class TForm_Main;

// The windows as the program starts them, in one place: every control a
// report has written to shows what it showed before reports came, and the
// session's report memory, the views' history and the data age start afresh.
void resetDisplays(TForm_Main& form);
