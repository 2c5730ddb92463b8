/*
 * Runs one profile command at a time through a single shared session: a command records its task,
 * queries the receiver and returns at once. Reports collect in the session's reading, and the
 * polling tick checks whether that reading is complete or out of time, then queues finishReading
 * on the event loop, which branches on the task. A restore that sends something reads twice: the
 * first read decides what to send, the second shows what the receiver then holds. begin and end
 * bracket a run, and the busy flag between them turns further commands away.
 */
#include "app/ProfileSession.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ProfileCommands.h"
#include "app/ProfileWindow.h"
#include "app/WholeFile.h"
#include "link/PortProof.h"
#include "session/ReceiverSession.h"
#include "navigation/PcClock.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"
#include "platform/SettingsPlace.h"
#include "platform/SystemClock.h"
#include "reports/ProfileCompare.h"
#include "reports/ProfileFile.h"
#include "reports/ProfileReading.h"
#include "session/ReceiverSession.h"

const char* const profileFileFilter = "Profile Files (*.json)|*.json|All Files (*.*)|*.*";

namespace {

// Far more than any profile: a file this large is something else.
constexpr int64_t maxProfileBytes = 1 << 20;

enum class Task { Save, Compare, Restore };
// Idle does not mean that nothing runs: checkProfileSession sets it as soon as a read is over, and
// it stays so while a restore asks its question. Only busy tells whether a command is under way.
// ProvingPort is entered only when a restore has sent Port1.
enum class Stage { Idle, Reading, ProvingPort, ReadingBack };

struct Session {
    Task task = Task::Save;
    Stage stage = Stage::Idle;
    ProfileReading reading;
    Profile file;           // the profile compared or restored
    QString fileName;       // its name, without the folder
    std::vector<ProfileSetting> sent;
    QString notSent;        // why a setting that differs was not sent
    bool busy = false;      // from the command until its last box
};

Session session;

QString captionOf(Task task)
{
    // No default case, so that a compiler can warn when a new Task lacks a caption; the empty
    // return below serves a value outside the enum.
    switch (task) {
    case Task::Save: return QStringLiteral("Save Profile");
    case Task::Compare: return QStringLiteral("Compare with Receiver");
    case Task::Restore: return QStringLiteral("Restore Profile");
    }
    return {};
}

QString qt(const std::string& s)
{
    return QString::fromStdString(s);
}

// The profile window while it is made, else null.
ProfileWindow* madeProfileWindow()
{
    // The cast is unchecked: whatever the application keeps under AppWindow::Profile has to be a
    // ProfileWindow.
    return Form_Main ? static_cast<ProfileWindow*>(Form_Main->application().madeWindow(AppWindow::Profile)) : nullptr;
}

void enableMenu(bool enabled)
{
    // The window's Restore button starts a run just as the menu item does, so it goes on and off
    // with the menu, but only if the window has been made.
    if (ProfileWindow* shown = madeProfileWindow())
        shown->Button_Restore->setEnabled(enabled);
    if (!Form_Main)
        return;
    for (QAction* item : {Form_Main->ProfileSave, Form_Main->ProfileCompare, Form_Main->ProfileRestore})
        if (item)
            item->setEnabled(enabled);
}

void startReading(Stage stage)
{
    session.stage = stage;
    // Started before the queries go out, so that the replies find a fresh reading. The time-out
    // counts from this clock, so the time handed to checkProfileSession has to come from the same
    // one.
    session.reading.start(Form_Main->session().viewSeconds());
    queryProfileSettings(Form_Main->port());
}

void begin(Task task)
{
    session.task = task;
    session.busy = true;
    // Results of an earlier restore go, but file and fileName stay: for Compare and Restore the
    // caller has already set them for this run.
    session.sent.clear();
    session.notSent.clear();
    enableMenu(false);
    startReading(Stage::Reading);
}

// Leaves sent, notSent, file and what was read in place, because finishSave, the comparison and
// finishReadBack use them after this call.
void end()
{
    session.stage = Stage::Idle;
    session.reading.active = false;
    session.busy = false;
    enableMenu(true);
}

// ---- Save ----------------------------------------------------------------------

// "2026-12-15T12:00:04Z", from the PC's clock.
std::string savedTime(UtcTime t)
{
    t.millisecond = 0; // to the second, as a person reads it
    return isoUtcText(t).data();
}

void finishSave()
{
    Profile profile = session.reading.got;
    const std::vector<ProfileSetting> missing = session.reading.missing();
    const QString caption = captionOf(Task::Save);
    // Not one setting was answered, so there is nothing to offer; this has to come before the
    // question below, which is about a partial profile.
    if (missing.size() == profileSettings.size()) {
        dialogs().message(QStringLiteral("The receiver did not answer any of the queries for its settings (%1). "
                                         "Nothing was saved.")
                              .arg(qt(settingList(missing, true))),
                          caption);
        return;
    }
    // A profile that lacks a setting restores less than it seems to: only
    // saved when the user says so, knowing which.
    if (!missing.empty() &&
        !dialogs().askYesNo(QStringLiteral("The receiver did not answer for %1 within %2 seconds.\n\n"
                                           "Save a profile without %3?")
                                .arg(qt(settingList(missing, true)))
                                .arg(ProfileReading::waitSeconds)
                                .arg(missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")),
                            caption))
        return;
    const QString name = dialogs().saveFileName(QLatin1String(dialogName::profile), QString::fromLatin1(profileFileFilter));
    if (name.isEmpty())
        return;
    // Stamped after the dialogs have closed, so the time is that of the saving and not of the
    // reading.
    profile.saved = savedTime(systemClock().now());
    QString why;
    if (!writeWholeFile(name, profileJson(profile), why)) {
        dialogs().message(QStringLiteral("Could not write the profile \"%1\": %2. Nothing was saved.").arg(name, why),
                          caption);
        return;
    }
    // Where it went, once the dialog that chose it has gone.
    const QString saved = QStringLiteral("Profile saved: ") + QDir::toNativeSeparators(name);
    // Dialogs have run since the read ended, so the main window is tested again before its log and
    // hint are used.
    if (Form_Main) {
        Form_Main->session().eventLog().add(saved);
        Form_Main->Panel_Hint->setCaption(saved);
    }
}

// ---- Compare and restore ---------------------------------------------------------

// The profile the user picks, read and checked; false when there is none to use.
bool openProfile(Task task)
{
    const QString name = dialogs().openFileName(QLatin1String(dialogName::profile), QString::fromLatin1(profileFileFilter), true);
    if (name.isEmpty())
        return false;
    const QString shortName = QFileInfo(name).fileName();
    const QString caption = captionOf(task);
    std::string text;
    QString why;
    if (!readWholeFile(name, maxProfileBytes, text, why)) {
        dialogs().message(QStringLiteral("Could not read the profile \"%1\": %2. Nothing was sent.").arg(name, why), caption);
        return false;
    }
    std::string error;
    Profile profile;
    // Parsed into a local profile, so that a damaged file leaves the session's profile and name as
    // they were.
    if (!readProfile(text, shortName.toStdString(), profile, error)) {
        dialogs().message(QStringLiteral("\"%1\" is not a profile Skyvane32 can use; it may be damaged. Nothing was sent.")
                              .arg(shortName),
                          caption, qt(error));
        return false;
    }
    session.file = std::move(profile);
    session.fileName = shortName;
    return true;
}

// Counts settings without an answer and those absent from the file too, not only values that
// differ; finishReadBack uses a narrower test.
int countDiffering(const std::vector<ComparisonRow>& rows)
{
    int n = 0;
    for (const ComparisonRow& r : rows)
        n += r.state != ComparisonRow::State::Same;
    return n;
}

QString settingNames(const std::vector<ProfileSetting>& settings)
{
    return qt(settingList(settings, false));
}

ProfileWindow& window()
{
    return Form_Main->application().window<ProfileWindow>(AppWindow::Profile);
}

// The rows of the profile in hand beside the receiver.
void showRows(const std::vector<ComparisonRow>& rows, const QString& summary)
{
    ProfileWindow& w = window();
    w.showRows(session.file, session.fileName, rows, summary);
    // The button follows busy at this moment. Compare has called end() by now, so it comes on; a
    // restore that stops after its first read is still busy here, and its end() turns it on
    // afterwards.
    w.Button_Restore->setEnabled(!session.busy);
}

// "Filters (Altitude Filter), Serial Port 2 (Baud Rate)".
QString differingFields(const std::vector<ComparisonRow>& rows)
{
    QString text;
    // The last row that differed, not the last row looked at, so agreeing rows in between do not
    // split a setting's group.
    const ComparisonRow* last = nullptr;
    for (const ComparisonRow& row : rows) {
        if (row.state == ComparisonRow::State::Same)
            continue;
        if (last && last->setting == row.setting) {
            // Reopens the bracket to add a field: "Filters (A)" loses its ")" and becomes "Filters
            // (A, B)". A row of another setting starts a new group after a semicolon.
            text.chop(1);
            text += QStringLiteral(", ") + qt(row.field) + QLatin1Char(')');
        } else {
            if (last)
                text += QStringLiteral("; ");
            text += qt(row.settingName) + QStringLiteral(" (") + qt(row.field) + QLatin1Char(')');
        }
        last = &row;
    }
    return text;
}

// With a saved time the text begins "\"base.json\", saved 2026-12-15T12:00:04Z, beside the
// receiver: ", without one "\"base.json\" beside the receiver: ". Then comes either the agreement
// or, say, "2 of 40 rows differ: " and their fields.
QString compareSummary(const std::vector<ComparisonRow>& rows)
{
    const int differing = countDiffering(rows);
    QString summary = QStringLiteral("\"%1\"").arg(session.fileName);
    if (!session.file.saved.empty())
        summary += QStringLiteral(", saved %1,").arg(qt(session.file.saved));
    summary += QStringLiteral(" beside the receiver: ");
    if (differing == 0)
        return summary + QStringLiteral("every row agrees.");
    return summary + QStringLiteral("%1 of %2 rows differ: %3.").arg(differing).arg(rows.size()).arg(differingFields(rows));
}

// Decides what a restore sends. The two early ways out, nothing to send and a refusal, must call
// end() themselves; the sending path stays busy, and end() follows once the read-back is over.
void finishFirstRestoreRead()
{
    const std::vector<ComparisonRow> rows = compareProfiles(session.file, session.reading.got);
    const std::vector<ProfileSetting> toSend = settingsToRestore(rows);
    const QString caption = captionOf(Task::Restore);
    const std::vector<ProfileSetting> missing = session.reading.missing();
    QString unanswered;
    // Unanswered settings are named in the "Nothing to restore" text, so that it is not taken to
    // cover them.
    if (!missing.empty())
        unanswered = QStringLiteral(" The receiver did not answer for %1, which %2 left as %3.")
                         .arg(qt(settingList(missing, true)),
                              missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                              missing.size() == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
    if (toSend.empty()) {
        showRows(rows, QStringLiteral("Nothing to restore: the receiver holds every setting of \"%1\" that it "
                                      "reported. Nothing was sent.")
                               .arg(session.fileName) +
                           unanswered);
        end();
        return;
    }
    if (!dialogs().askYesNo(QStringLiteral("The receiver holds other values than \"%1\" for %2.\n\n"
                                           "Send the profile's values for %3 to the receiver?")
                                .arg(session.fileName, settingNames(toSend),
                                     toSend.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")),
                            caption)) {
        showRows(rows, compareSummary(rows) + QStringLiteral(" Nothing was sent."));
        end();
        return;
    }
    bool portChanging = false;
    for (ProfileSetting s : toSend) {
        if (s == ProfileSetting::Port1) {
            // Port1 is sent through the link and not the plain port, since it changes the line the
            // PC itself is using. An empty result means that the change is under way; otherwise
            // the text is the reason it was not sent, kept for the box after the read-back.
            session.notSent = sendPort1Setting(Form_Main->session().link(), session.file[s]);
            portChanging = session.notSent.isEmpty();
            if (portChanging)
                session.sent.push_back(s);
        } else {
            sendProfileSetting(Form_Main->port(), s, session.file[s]);
            session.sent.push_back(s);
        }
    }
    // With the PC's line changing, the read-back waits until the change has
    // proved itself or fallen back.
    if (portChanging)
        session.stage = Stage::ProvingPort;
    else
        startReading(Stage::ReadingBack);
}

void finishReadBack()
{
    const std::vector<ComparisonRow> rows = compareProfiles(session.file, session.reading.got);
    QString summary = QStringLiteral("Sent %1 from \"%2\", then read back: ").arg(settingNames(session.sent), session.fileName);
    // Points into rows, which therefore must stay unchanged until the list below is built. A row
    // that is NotInFile is left out: the file has no value there that the receiver could fail to
    // match.
    std::vector<const ComparisonRow*> disagreeing;
    for (const ComparisonRow& r : rows)
        if (r.state == ComparisonRow::State::Differs || r.state == ComparisonRow::State::NoAnswer)
            disagreeing.push_back(&r);
    if (disagreeing.empty()) {
        showRows(rows, summary + QStringLiteral("every row agrees with the profile."));
        return;
    }
    summary += QStringLiteral("%1 of %2 rows do not agree.").arg(disagreeing.size()).arg(rows.size());
    showRows(rows, summary);
    QString list;
    for (const ComparisonRow* r : disagreeing)
        list += QStringLiteral("\n%1, %2: %3 in the profile, %4 in the receiver")
                    .arg(qt(r->settingName), qt(r->field), qt(r->inFile),
                         r->inReceiver.empty() ? QStringLiteral("no answer") : qt(r->inReceiver));
    QString text = QStringLiteral("After the restore, the receiver does not agree with \"%1\" in %2:%3")
                       .arg(session.fileName)
                       .arg(disagreeing.size() == 1 ? QStringLiteral("one row") : QStringLiteral("%1 rows").arg(disagreeing.size()))
                       .arg(list);
    // Explains a Port1 row that still differs because its setting was never sent.
    if (!session.notSent.isEmpty())
        text += QStringLiteral("\n\n") + session.notSent;
    dialogs().message(text, captionOf(Task::Restore));
}

// What a finished read leads to; run after the tick, so that the ticks go on
// while a box or a file dialog is open.
void finishReading(Stage stage)
{
    switch (session.task) {
    case Task::Save:
        // Ends the run before the boxes open, so the menu is usable again however finishSave
        // returns.
        end();
        finishSave();
        break;
    case Task::Compare: {
        end();
        const std::vector<ComparisonRow> rows = compareProfiles(session.file, session.reading.got);
        showRows(rows, compareSummary(rows));
        break;
    }
    case Task::Restore:
        if (stage == Stage::Reading) {
            finishFirstRestoreRead();
        } else {
            // finishReadBack has several ways out and none calls end(), so the run is closed here,
            // before showRows looks at busy.
            end();
            finishReadBack();
        }
        break;
    }
}

} // namespace

void saveProfile()
{
    if (profileSessionRunning())
        return;
    begin(Task::Save);
}

void compareProfile()
{
    // The running test comes first: openProfile replaces session.file, which a run under way still
    // reads.
    if (profileSessionRunning() || !openProfile(Task::Compare))
        return;
    begin(Task::Compare);
}

void restoreProfile()
{
    if (profileSessionRunning() || !openProfile(Task::Restore))
        return;
    begin(Task::Restore);
}

void restoreShownProfile()
{
    ProfileWindow* shown = madeProfileWindow();
    if (profileSessionRunning() || !shown)
        return;
    // Copied out of the window, because showRows later hands the session's profile back to that
    // same window.
    session.file = shown->profile();
    session.fileName = shown->fileName();
    begin(Task::Restore);
}

void noteProfileReport(const ReportPacket& packet)
{
    session.reading.take(packet.id, packet.payload, packet.length);
}

void checkProfileSession(double now)
{
    switch (session.stage) {
    case Stage::Idle:
        return;
    case Stage::ProvingPort: {
        // Proved, fallen back, or lost and looked for once a minute.
        const PortProof::Stage proof = Form_Main->session().link().proof.stage;
        if (proof == PortProof::Stage::Idle || proof == PortProof::Stage::Searching)
            startReading(Stage::ReadingBack);
        return;
    }
    case Stage::Reading:
    case Stage::ReadingBack:
        break;
    }
    // A time-out finishes the read as well, with whatever has arrived; the task then deals with
    // the settings that got no answer.
    if (!session.reading.complete() && !session.reading.timedOut(now))
        return;
    // Kept for the queued call, since session.stage is reset below and finishReading needs it to
    // tell a restore's first read from its read-back.
    const Stage stage = session.stage;
    session.reading.active = false;
    // Still busy: the menu stays off until what follows is done.
    session.stage = Stage::Idle;
    // Form_Main is the timer's context object, so Qt drops the call if that window is destroyed
    // first. With the stage already Idle, later ticks cannot queue a second one.
    QTimer::singleShot(0, Form_Main, [stage] { finishReading(stage); });
}

bool profileSessionRunning()
{
    return session.busy;
}

void forgetProfileSession()
{
    // A fresh Session also drops the profile in hand and clears busy; the menu items are not
    // touched.
    session = Session{};
}
