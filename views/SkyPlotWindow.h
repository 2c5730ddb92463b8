#pragma once

#include <QWidget>

class QLabel;
class LevelScale;
class SkyPlot;
struct ViewData;

// "Sky Plot": where the tracked satellites stand, how strong they are and
// which are in the fix. Stays open beside the main window; closing it only
// hides it.
class TForm_SkyPlot : public QWidget {
    Q_OBJECT
public:
    explicit TForm_SkyPlot(const ViewData& data);

    SkyPlot* Plot = nullptr;
    LevelScale* Scale = nullptr;
    QLabel* Label_Summary = nullptr;

    // The data at `now`; drawn only while the window is open.
    void refresh(double now);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    const ViewData& data_;
    double now_ = 0;
};

extern TForm_SkyPlot* Form_SkyPlot;
