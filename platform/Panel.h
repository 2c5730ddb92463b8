#pragma once

#include <QLabel>

#include "platform/Colors.h"

// A sunken value panel: a caption on a background colour. Label-based, so its
// text reaches screen readers.
class Panel : public QLabel {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr, const QString& caption = QStringLiteral("?"));

    void setCaption(const QString& caption);
    QString caption() const { return text(); }
    void setColor(TColor color);
    TColor color() const { return color_; }
    void setFontColor(TColor color);
    TColor fontColor() const { return fontColor_; }
    // Old data: the text greyed, over whatever colours the reports gave,
    // which stay what they are.
    void setStale(bool stale);
    bool stale() const { return stale_; }
    // Pop-up hint and the text the main window's hint line shows.
    void setHint(const QString& hint, bool popUp = true);

protected:
    // A text wider than the panel ends in "..." rather than losing its ends
    // unseen; the whole text stays the panel's text and accessible name.
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();
    TColor color_ = clWindow;
    TColor fontColor_ = clWindowText;
    bool stale_ = false;
};

// Sets a control's hint: pop-up where on, and always the status tip that the
// main window copies into its hint line.
void setHint(QWidget* widget, const QString& hint, bool popUp = true);
