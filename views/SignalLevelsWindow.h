#pragma once

#include <QWidget>

class QLabel;
class SignalBars;
class SignalHistoryChart;
struct ViewData;

// "Signal Levels": a bar per tracked satellite and, below, the last ten
// minutes of the levels, the satellites in the fix and the PDOP. Stays open
// beside the main window; closing it only hides it.
class TForm_SignalLevels : public QWidget {
    Q_OBJECT
public:
    explicit TForm_SignalLevels(const ViewData& data);

    SignalBars* Bars = nullptr;
    SignalHistoryChart* History = nullptr;

    // The data at `now`; drawn only while the window is open.
    void refresh(double now);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    double now_ = 0;
};

extern TForm_SignalLevels* Form_SignalLevels;
