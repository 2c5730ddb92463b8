#pragma once

#include <QWidget>

#include "platform/Colors.h"

// A 7 x 7 filled circle. Its accessible name carries the colour, since a
// screen reader cannot see the paint.
class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr, TColor color = clGray);

    void setBrushColor(TColor color);
    TColor brushColor() const { return color_; }
    QSize sizeHint() const override { return {7, 7}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TColor color_;
};
