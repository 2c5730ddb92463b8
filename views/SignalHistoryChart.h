#pragma once

#include <QWidget>

struct ViewData;

// The last ten minutes on one time axis: each satellite's level (a curve of
// its own colour, its PRN at its end), the number of satellites in the fix,
// and the PDOP.
class SignalHistoryChart : public QWidget {
    Q_OBJECT
public:
    SignalHistoryChart(const ViewData& data, QWidget* parent);

    void refresh(double now);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override { return {480, 300}; }

private:
    const ViewData& data_;
    double now_ = 0;
};
