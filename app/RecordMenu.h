#pragma once

class TForm_Main;

// A write to the record file failed: recording off, and one box after the
// tick says why. What was written stays.
void recordingFailed(TForm_Main& form);
