#pragma once

#include "views/ViewWindow.h"

class QLabel;
class SignalBars;
class SignalHistoryChart;
struct ViewData;

// "Signal Levels": a bar per tracked satellite and, below, the last ten
// minutes of the levels, the satellites in the fix and the PDOP. Stays open
// beside the main window; closing it only hides it.
class TForm_SignalLevels : public ViewWindow {
    Q_OBJECT
public:
    explicit TForm_SignalLevels(const ViewData& data);

    SignalBars* Bars = nullptr;
    SignalHistoryChart* History = nullptr;

protected:
    void redraw(double now) override;
};
