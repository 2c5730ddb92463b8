#pragma once

#include <QWidget>

#include <vector>

#include "views/PlacedText.h"

// The key to the sky plot's discs: the colour of each signal level, and a
// solid disc for a satellite in the fix beside a ring for one only tracked.
class LevelScale : public QWidget {
    Q_OBJECT
public:
    explicit LevelScale(QWidget* parent);

    // Every text of the key at the present size, each as wide as it is:
    // "AMU", the levels under the scale and the two kinds of disc.
    std::vector<PlacedText> texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;
    // Room for every text without one running into another.
    QSize minimumSizeHint() const override;

private:
    // The colour scale at the present size.
    QRectF bar() const;
    // From the scale's right end to the end of "tracked".
    double legendWidth() const;
};
