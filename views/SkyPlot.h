#pragma once

#include <QWidget>

#include <array>

#include "tracking/TrackingStatus.h"

class SatelliteMark;
struct ViewData;

// The sky as a polar plot: north up, the horizon on the rim, the zenith in
// the centre, rings at 30° and 60° of elevation; a mark per satellite. It
// scales with its size.
class SkyPlot : public QWidget {
    Q_OBJECT
public:
    SkyPlot(const ViewData& data, QWidget* parent);

    // Places the marks for what the data holds at `now`.
    void refresh(double now);
    // The marks in channel order; hidden ones stand for no satellite.
    const std::array<SatelliteMark*, channelCount>& marks() const { return marks_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QSize sizeHint() const override { return {360, 360}; }

private:
    QPointF centre() const;
    double radius() const;
    void placeMarks();

    const ViewData& data_;
    std::array<SatelliteMark*, channelCount> marks_{};
    double now_ = 0;
};
