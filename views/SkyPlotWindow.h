#pragma once

#include "views/ViewWindow.h"

class QLabel;
class LevelScale;
class SkyPlot;
struct ViewData;

// "Sky Plot": where the tracked satellites stand, how strong they are and
// which are in the fix. Stays open beside the main window; closing it only
// hides it.
class TForm_SkyPlot : public ViewWindow {
    Q_OBJECT
public:
    explicit TForm_SkyPlot(const ViewData& data);

    SkyPlot* Plot = nullptr;
    LevelScale* Scale = nullptr;
    QLabel* Label_Summary = nullptr;

protected:
    void redraw(double now) override;

private:
    const ViewData& data_;
};
