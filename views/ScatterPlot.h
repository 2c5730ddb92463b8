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
    // Under the plot: "grid 0.5 m, east to the right, north up".
    QString caption() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override { return {380, 380}; }
    // Wide enough for the caption with a grid of any size.
    QSize minimumSizeHint() const override;

private:
    // What the plot shows, in pixels.
    struct Look {
        std::vector<QRect> dots;
        int cep50 = 0, cep95 = 0;
        double grid = 0;
        int count = 0;
        bool operator==(const Look&) const = default;
    };
    // The look of the points and figures at the plot's present size.
    void place();

    std::vector<ScatterPoint> points_;
    Look look_;
    ScatterStatistics stats_;
    double halfExtent_ = 1;
    double grid_ = 0.2;
};
