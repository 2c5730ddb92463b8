#pragma once

#include <QDialog>
#include <QPointer>

#include <string>
#include <vector>

#include "reports/Profile.h"
#include "reports/ProfileCompare.h"

class QLabel;
class QPushButton;
class QTableWidget;

// A profile beside the receiver: one row per field, those that differ marked
// in words and in colour. The table can be saved as text, and the profile
// restored from here.
class ProfileWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProfileWindow(QWidget* parent = nullptr);

    QLabel* Label_Summary = nullptr;
    QTableWidget* Grid_Compare = nullptr;
    QPushButton* Button_SaveText = nullptr;
    QPushButton* Button_Restore = nullptr;
    QPushButton* Button_Close = nullptr;

    // Fills the table and the line above it with `profile` (read from
    // `fileName`) beside the receiver, and shows the window.
    void showRows(const Profile& profile, const QString& fileName, const std::vector<ComparisonRow>& rows,
                  const QString& summary);
    void Button_SaveTextClick();

    const std::vector<ComparisonRow>& rows() const { return rows_; }
    // What "&Restore" sends back.
    const Profile& profile() const { return profile_; }
    const QString& fileName() const { return fileName_; }

signals:
    // "&Restore": the profile shown, as Profile > "&Restore Profile..." sends one.
    void restoreAsked();

private:
    // As large as the table, within the screen.
    void fitToRows();

    std::vector<ComparisonRow> rows_;
    Profile profile_;
    QString fileName_;
};

// Made when first asked for; goes with the main window.

