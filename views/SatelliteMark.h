#pragma once

#include <QWidget>

#include "views/SatelliteSky.h"

// One satellite on the sky plot: a disc in the colour of its level, solid
// when the satellite is in the fix, a ring when it is only tracked, faded
// once its data is old. A widget of its own, so that assistive technology
// finds each satellite with its PRN and figures.
class SatelliteMark : public QWidget {
    Q_OBJECT
public:
    explicit SatelliteMark(QWidget* parent);

    void present(const SkySatellite& s, bool inFix, double now);
    uint8_t prn() const { return prn_; }
    bool solid() const { return solid_; }
    bool stale() const { return stale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint8_t prn_ = 0;
    float level_ = 0;
    bool solid_ = false;
    bool stale_ = false;
};
