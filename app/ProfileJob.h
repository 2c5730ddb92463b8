#pragma once

#include <QString>

#include <vector>

#include "protocol/Framing.h"
#include "reports/Profile.h"
#include "reports/ProfileCompare.h"
#include "reports/ProfileReading.h"

class ProfileWindow;
class TForm_Main;

// The Profile menu's work for one main window's session: reading every
// setting the receiver reports, then saving them, setting them beside a
// profile file, or sending back those that differ. The replies are gathered
// as the dispatcher decodes them, and the polling tick moves the work on, so
// nothing waits in a loop of its own.
class ProfileJob {
public:
    explicit ProfileJob(TForm_Main& form) : form_(form) {}

    void save();    // "&Save Profile..."
    void compare(); // "&Compare with Receiver..."
    void restore(); // "&Restore Profile..."
    // "&Restore" of the profile window: its profile, as "&Restore Profile..."
    // sends one chosen.
    void restoreShown();

    // A report, as the dispatcher hands it on.
    void noteReport(const ReportPacket& packet);
    // Each polling tick, after the port proof has moved on.
    void check(double now);

    // True while the receiver's settings are being read or restored.
    bool running() const { return busy_; }

private:
    enum class Task { Save, Compare, Restore };
    enum class Stage { Idle, Reading, ProvingPort, ReadingBack };

    ProfileWindow* madeWindow() const;
    ProfileWindow& window();
    void enableMenu(bool enabled);
    void startReading(Stage stage);
    void begin(Task task);
    void end();
    void finishSave();
    bool openProfile(Task task);
    void showRows(const std::vector<ComparisonRow>& rows, const QString& summary);
    QString compareSummary(const std::vector<ComparisonRow>& rows) const;
    void finishFirstRestoreRead();
    void finishReadBack();
    void finishReading(Stage stage);

    TForm_Main& form_;
    Task task_ = Task::Save;
    Stage stage_ = Stage::Idle;
    ProfileReading reading_;
    Profile file_;     // the profile compared or restored
    QString fileName_; // its name, without the folder
    std::vector<ProfileSetting> sent_;
    QString notSent_; // why a setting that differs was not sent
    bool busy_ = false; // from the command until its last box
};

// Profile files ("Profile Files (*.json)|*.json|All Files (*.*)|*.*").
extern const char* const profileFileFilter;
