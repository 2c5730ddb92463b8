#pragma once

#include "views/ViewWindow.h"

class QLabel;
class QPushButton;
class ScatterPlot;
struct ViewData;

// "Position Scatter": the fixes of the last hour around their mean, with
// the mean, the standard deviations and the 50 % and 95 % circles. Stays
// open beside the main window; closing it only hides it.
class TForm_Scatter : public ViewWindow {
    Q_OBJECT
public:
    explicit TForm_Scatter(ViewData& data);

    ScatterPlot* Plot = nullptr;
    QLabel* Label_Count = nullptr;
    QLabel* Label_Mean = nullptr;
    QLabel* Label_SdEast = nullptr;
    QLabel* Label_SdNorth = nullptr;
    QLabel* Label_SdUp = nullptr;
    QLabel* Label_Cep50 = nullptr;
    QLabel* Label_Cep95 = nullptr;
    QLabel* Label_Fixing = nullptr;
    QLabel* Label_Heights = nullptr; // the reference of the heights
    QPushButton* Button_Clear = nullptr;

    // Forgets the fixes so far: a new set starts.
    void Button_ClearClick();

protected:
    void redraw(double now) override;

private:
    ViewData& data_;
    double now_ = 0;
};
