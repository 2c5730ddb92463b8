#pragma once

#include <QWidget>

// The key to the sky plot's discs: the colour of each signal level, and a
// solid disc for a satellite in the fix beside a ring for one only tracked.
class LevelScale : public QWidget {
    Q_OBJECT
public:
    explicit LevelScale(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;
};
