#pragma once

#include <array>
#include <cstdint>

#include "session/DataAgeState.h"

class TForm_Main;

// As the main window's groups are marked: -1 not yet, 0 current, 1 greyed.
struct DataAgeMarks {
    std::array<int8_t, dataGroupCount> group = [] {
        std::array<int8_t, dataGroupCount> a;
        a.fill(int8_t(-1));
        return a;
    }();
};

// Every tick while the port is open: after three seconds without a report
// the status strip says for how long. Each group's value panels are greyed
// once its own reports have not come for three seconds (their texts and
// colours stay), and every group while the port is lost; they come back
// with their reports.
void showDataAge(TForm_Main& form);
