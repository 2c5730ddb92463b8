#pragma once

#include <QWidget>

#include <vector>

#include "views/ScatterStatistics.h"

// The fixes as points east and north of their mean, with the 50 % and 95 %
// circles; the scale follows the spread.
class ScatterPlot : public QWidget {
    Q_OBJECT
public:
    explicit ScatterPlot(QWidget* parent);

    void present(std::vector<ScatterPoint> points, const ScatterStatistics& s);
    // Metres from the centre to the edge, and between grid lines.
    double halfExtent() const { return halfExtent_; }
    double grid() const { return grid_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override { return {380, 380}; }

private:
    std::vector<ScatterPoint> points_;
    std::vector<QRect> dots_; // kept: its room serves every repaint
    ScatterStatistics stats_;
    double halfExtent_ = 1;
    double grid_ = 0.2;
};
