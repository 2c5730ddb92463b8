#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class Panel;

// Every field of the last tracking report of each channel as a fixed-pitch
// line under its column headings, with the satellites in the fix and the
// DOPs. Shown beside the main window; closing it only hides it.
class TForm_Track : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Track(QWidget* parent = nullptr);

    // Column headings, over the fields of the rows.
    QLabel* Label_SV = nullptr;
    QLabel* Label_Slot = nullptr;
    QLabel* Label_Chan = nullptr;
    QLabel* Label_Acq = nullptr;
    QLabel* Label_Eph = nullptr;
    QLabel* Label_AMU = nullptr;
    QLabel* Label_Time = nullptr;
    QLabel* Label_Elev = nullptr;
    QLabel* Label_Azim = nullptr;
    QLabel* Label_Old = nullptr;
    QLabel* Label_Intms = nullptr;
    QLabel* Label_Data = nullptr;
    QLabel* Label_Dcol = nullptr;

    // One row per channel, also reachable as an array for loops.
    QFrame* Panel_Rows = nullptr;
    Panel *Panel_TS1 = nullptr, *Panel_TS2 = nullptr, *Panel_TS3 = nullptr, *Panel_TS4 = nullptr,
          *Panel_TS5 = nullptr, *Panel_TS6 = nullptr, *Panel_TS7 = nullptr, *Panel_TS8 = nullptr;
    Panel* Panel_TS[8] = {};

    QLabel* Label_SVSel = nullptr;
    Panel* Panel_SVSel = nullptr;
    QLabel* Label_PDOP = nullptr;
    QLabel* Label_HDOP = nullptr;
    QLabel* Label_VDOP = nullptr;
    QLabel* Label_TDOP = nullptr;
    Panel* Panel_PDOP = nullptr;
    Panel* Panel_HDOP = nullptr;
    Panel* Panel_VDOP = nullptr;
    Panel* Panel_TDOP = nullptr;
};
