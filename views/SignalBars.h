#pragma once

#include <QWidget>

#include <array>

#include "tracking/TrackingStatus.h"

struct ViewData;

// One bar of the signal levels: a widget of its own, so that assistive
// technology finds each satellite with its PRN and figures.
class SignalBar : public QWidget {
    Q_OBJECT
public:
    explicit SignalBar(QWidget* parent) : QWidget(parent) {}

    // What it shows; a change of any of it repaints it.
    struct Look {
        uint8_t prn = 0;
        float level = 0;
        double scaleTop = 40;
        bool inFix = false;
        bool stale = false;
        bool operator==(const Look&) const = default;
    };
    void present(const Look& look);
    const Look& look() const { return look_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
};

// A bar per tracked satellite, its PRN under it and its level over it, in
// AMU as the tracking window gives it; bars of satellites in the fix are
// solid, the others hatched.
class SignalBars : public QWidget {
    Q_OBJECT
public:
    SignalBars(const ViewData& data, QWidget* parent);

    void refresh(double now);
    const std::array<SignalBar*, channelCount>& bars() const { return bars_; }
    // The top of the level axis: 40 AMU, or more when a level is higher.
    double scaleTop() const { return scaleTop_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QSize sizeHint() const override { return {480, 220}; }
    // A bar for every channel, each as wide as its level written over it.
    QSize minimumSizeHint() const override;

private:
    QRect plotArea() const;
    void placeBars();

    const ViewData& data_;
    std::array<SignalBar*, channelCount> bars_{};
    double now_ = 0;
    double scaleTop_ = 40;
};
