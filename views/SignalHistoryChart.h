#pragma once

#include <QWidget>

#include <vector>

#include "views/PlacedText.h"

struct ViewData;

// The last ten minutes on one time axis: each satellite's level (a curve of
// its own colour, its PRN at its end), the number of satellites in the fix,
// and the PDOP.
class SignalHistoryChart : public QWidget {
    Q_OBJECT
public:
    SignalHistoryChart(const ViewData& data, QWidget* parent);

    void refresh(double now);
    // The time axis's labels at the present size: "-10 min" to "now".
    std::vector<PlacedText> timeLabels() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override { return {480, 300}; }
    // Room for every label of the time axis side by side.
    QSize minimumSizeHint() const override;

private:
    // Where the bands go: inside the scales at the left, the PRNs at the
    // right and the time axis below.
    QRect plotArea() const;

    const ViewData& data_;
    double now_ = 0;
};
