#pragma once

#include <QWidget>

// The window of a view: beside the main window, opened again at the next
// start when it was open at the end, drawn only while it is open.
class ViewWindow : public QWidget {
    Q_OBJECT
public:
    ViewWindow(const char* name, const QString& title);

    // The data at `now` (view seconds); drawn only while the window is open.
    void refresh(double now);

protected:
    void showEvent(QShowEvent* event) override;
    virtual void redraw(double now) = 0;

private:
    double now_ = 0;
};
