/*
 * Saves, compares and restores receiver settings as a job spread over many polling ticks. A job
 * first queries the receiver's settings; reports fill reading_ through noteReport, and check,
 * called from the tick, notices when the reading is complete or has timed out. It then queues
 * finishReading, which saves, compares or sends, depending on the task. A restore that sends
 * something goes on to a second reading, after a changed port has been through its proof. The
 * stage tells what check is waiting for, while busy_ also covers the steps during which the stage
 * is idle.
 */
#include "app/ProfileJob.h"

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

// The boxes' title for each of the menu's commands: save, compare, restore.

QString captionOf(int task)
{
    // Indexed by the value of Task, so the order has to be that of the enum.
    static const char* const captions[] = {"Save Profile", "Compare with Receiver", "Restore Profile"};
    return QLatin1String(captions[task]);
}

QString qt(const std::string& s)
{
    return QString::fromStdString(s);
}

// The profile window while it is made, else null.

// "2026-12-15T12:00:04Z", from the PC's clock.

std::string savedTime(UtcTime t)
{
    t.millisecond = 0; // to the second, as a person reads it
    return isoUtcText(t).data();
}

// The profile the user picks, read and checked; false when there is none to use.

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

// The rows of the profile in hand beside the receiver.

// "Filters (Altitude Filter), Serial Port 2 (Baud Rate)".

QString differingFields(const std::vector<ComparisonRow>& rows)
{
    QString text;
    // The last differing row, not simply the row before: agreeing rows between two of the same
    // setting do not break up its brackets.
    const ComparisonRow* last = nullptr;
    for (const ComparisonRow& row : rows) {
        if (row.state == ComparisonRow::State::Same)
            continue;
        if (last && last->setting == row.setting) {
            // Takes off the closing bracket to add a field: "Filters (A)" becomes "Filters (A,
            // B)". The next setting is parted by a semicolon: "Filters (A, B); Datum (C)".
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

// What a finished read leads to; run after the tick, so that the ticks go on

// while a box or a file dialog is open.

} // namespace

ProfileWindow* ProfileJob::madeWindow() const
{
    return static_cast<ProfileWindow*>(form_.application().madeWindow(AppWindow::Profile));
}

void ProfileJob::enableMenu(bool enabled)
{
    // The window is not made just for this; one made later gets its button's state in showRows.
    if (ProfileWindow* shown = madeWindow())
        shown->Button_Restore->setEnabled(enabled);
    form_.enableProfileCommands(enabled);
}

// Sets reading_ going before the queries leave, so it is ready for the first answer. Its start
// time is on the same clock, viewSeconds, that the tick later hands to check as `now`; a time from
// another clock would upset the timeout.
void ProfileJob::startReading(Stage stage)
{
    stage_ = stage;
    reading_.start(form_.session().viewSeconds());
    queryProfileSettings(form_.port());
}

void ProfileJob::begin(Task task)
{
    task_ = task;
    busy_ = true;
    // Otherwise left from an earlier restore, and finishReadBack would report them again.
    sent_.clear();
    notSent_.clear();
    enableMenu(false);
    startReading(Stage::Reading);
}

// Clears the stage and frees the menu. Once this has run another job may begin and start reading_
// afresh, so code that follows it has to take its results from there before it opens a box.
void ProfileJob::end()
{
    stage_ = Stage::Idle;
    reading_.active = false;
    busy_ = false;
    enableMenu(true);
}

// ---- Save ----------------------------------------------------------------------

void ProfileJob::finishSave()
{
    // Copied at once: end() has already run, so reading_ is no longer kept for this job while the
    // boxes below are open.
    Profile profile = reading_.got;
    const std::vector<ProfileSetting> missing = reading_.missing();
    const QString caption = captionOf(int(Task::Save));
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
    profile.saved = savedTime(systemClock().now());
    QString why;
    if (!writeWholeFile(name, profileJson(profile), why)) {
        dialogs().message(QStringLiteral("Could not write the profile \"%1\": %2. Nothing was saved.").arg(name, why),
                          caption);
        return;
    }
    // Where it went, once the dialog that chose it has gone.
    const QString saved = QStringLiteral("Profile saved: ") + QDir::toNativeSeparators(name);
    form_.session().eventLog().add(saved);
    form_.showInHintLine(saved);
}

// ---- Compare and restore ---------------------------------------------------------

bool ProfileJob::openProfile(Task task)
{
    const QString name = dialogs().openFileName(QLatin1String(dialogName::profile), QString::fromLatin1(profileFileFilter), true);
    if (name.isEmpty())
        return false;
    const QString shortName = QFileInfo(name).fileName();
    const QString caption = captionOf(int(task));
    std::string text;
    QString why;
    if (!readWholeFile(name, maxProfileBytes, text, why)) {
        dialogs().message(QStringLiteral("Could not read the profile \"%1\": %2. Nothing was sent.").arg(name, why), caption);
        return false;
    }
    std::string error;
    Profile profile;
    if (!readProfile(text, shortName.toStdString(), profile, error)) {
        dialogs().message(QStringLiteral("\"%1\" is not a profile Skyvane32 can use; it may be damaged. Nothing was sent.")
                              .arg(shortName),
                          caption, qt(error));
        return false;
    }
    // Reached after the file has been read and parsed, so a cancelled or failed open leaves the
    // profile in hand as it was.
    file_ = std::move(profile);
    fileName_ = shortName;
    return true;
}

ProfileWindow& ProfileJob::window()
{
    return form_.application().window<ProfileWindow>(AppWindow::Profile);
}

void ProfileJob::showRows(const std::vector<ComparisonRow>& rows, const QString& summary)
{
    ProfileWindow& w = window();
    w.showRows(file_, fileName_, rows, summary);
    // window() may have made the window after enableMenu ran, so its button is set from busy_
    // here. Where a restore shows its rows before end(), the button stays off until end() turns it
    // on.
    w.Button_Restore->setEnabled(!busy_);
}

QString ProfileJob::compareSummary(const std::vector<ComparisonRow>& rows) const
{
    // Every state but Same counts, so rows without an answer do too. With 3 of 20 such rows the
    // text ends "3 of 20 rows differ: " and the names from differingFields.
    const int differing = countDiffering(rows);
    QString summary = QStringLiteral("\"%1\"").arg(fileName_);
    if (!file_.saved.empty())
        summary += QStringLiteral(", saved %1,").arg(qt(file_.saved));
    summary += QStringLiteral(" beside the receiver: ");
    if (differing == 0)
        return summary + QStringLiteral("every row agrees.");
    return summary + QStringLiteral("%1 of %2 rows differ: %3.").arg(differing).arg(rows.size()).arg(differingFields(rows));
}

// Runs with busy_ still set and the menu off, so that file_ and reading_ stay this job's own while
// the question is open. The two ways out that send nothing call end() themselves; otherwise the
// job goes on to the read-back.
void ProfileJob::finishFirstRestoreRead()
{
    const std::vector<ComparisonRow> rows = compareProfiles(file_, reading_.got);
    const std::vector<ProfileSetting> toSend = settingsToRestore(rows);
    const QString caption = captionOf(int(Task::Restore));
    const std::vector<ProfileSetting> missing = reading_.missing();
    QString unanswered;
    if (!missing.empty())
        unanswered = QStringLiteral(" The receiver did not answer for %1, which %2 left as %3.")
                         .arg(qt(settingList(missing, true)),
                              missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                              missing.size() == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
    if (toSend.empty()) {
        showRows(rows, QStringLiteral("Nothing to restore: the receiver holds every setting of \"%1\" that it "
                                      "reported. Nothing was sent.")
                               .arg(fileName_) +
                           unanswered);
        end();
        return;
    }
    if (!dialogs().askYesNo(QStringLiteral("The receiver holds other values than \"%1\" for %2.\n\n"
                                           "Send the profile's values for %3 to the receiver?")
                                .arg(fileName_, settingNames(toSend),
                                     toSend.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")),
                            caption)) {
        showRows(rows, compareSummary(rows) + QStringLiteral(" Nothing was sent."));
        end();
        return;
    }
    bool portChanging = false;
    for (ProfileSetting s : toSend) {
        if (s == ProfileSetting::Port1) {
            // An empty answer means that the port is changing; a reason means that Port 1 was not
            // sent, and it is kept for the box after the read-back.
            notSent_ = sendPort1Setting(form_.session().link(), file_[s]);
            portChanging = notSent_.isEmpty();
            if (portChanging)
                sent_.push_back(s);
        } else {
            sendProfileSetting(form_.port(), s, file_[s]);
            sent_.push_back(s);
        }
    }
    // With the PC's line changing, the read-back waits until the change has
    // proved itself or fallen back.
    if (portChanging)
        stage_ = Stage::ProvingPort;
    else
        startReading(Stage::ReadingBack);
}

void ProfileJob::finishReadBack()
{
    // The whole profile is compared again, not just the settings sent, so the result rests on what
    // the receiver now reports.
    const std::vector<ComparisonRow> rows = compareProfiles(file_, reading_.got);
    QString summary = QStringLiteral("Sent %1 from \"%2\", then read back: ").arg(settingNames(sent_), fileName_);
    // Points into `rows`, which must stay unchanged as long as this list is used.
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
                       .arg(fileName_)
                       .arg(disagreeing.size() == 1 ? QStringLiteral("one row") : QStringLiteral("%1 rows").arg(disagreeing.size()))
                       .arg(list);
    // Port 1 was to be sent because it differed, so the reason it was held back helps to explain
    // the list above.
    if (!notSent_.isEmpty())
        text += QStringLiteral("\n\n") + notSent_;
    dialogs().message(text, captionOf(int(Task::Restore)));
}

// `stage` tells which of a restore's two readings has ended; stage_ itself was already set to Idle
// when this call was queued.
void ProfileJob::finishReading(Stage stage)
{
    switch (task_) {
    case Task::Save:
        end();
        finishSave();
        break;
    case Task::Compare: {
        end();
        const std::vector<ComparisonRow> rows = compareProfiles(file_, reading_.got);
        showRows(rows, compareSummary(rows));
        break;
    }
    case Task::Restore:
        if (stage == Stage::Reading) {
            finishFirstRestoreRead();
        } else {
            end();
            finishReadBack();
        }
        break;
    }
}

void ProfileJob::save()
{
    if (running())
        return;
    begin(Task::Save);
}

void ProfileJob::compare()
{
    // The file is picked and parsed before begin(), so a cancelled dialog neither touches the menu
    // nor sends a query.
    if (running() || !openProfile(Task::Compare))
        return;
    begin(Task::Compare);
}

void ProfileJob::restore()
{
    if (running() || !openProfile(Task::Restore))
        return;
    begin(Task::Restore);
}

void ProfileJob::restoreShown()
{
    ProfileWindow* shown = madeWindow();
    if (running() || !shown)
        return;
    // Taken from the window, so what it shows is what is restored; no file is read again.
    file_ = shown->profile();
    fileName_ = shown->fileName();
    begin(Task::Restore);
}

void ProfileJob::noteReport(const ReportPacket& packet)
{
    reading_.take(packet.id, packet.payload, packet.length);
}

void ProfileJob::check(double now)
{
    switch (stage_) {
    case Stage::Idle:
        return;
    case Stage::ProvingPort: {
        // Proved, fallen back, or lost and looked for once a minute.
        const PortProof::Stage proof = form_.session().link().proof.stage;
        // The tick calls checkPortProof just before this, so a proof that ends there starts the
        // read-back on the same tick.
        if (proof == PortProof::Stage::Idle || proof == PortProof::Stage::Searching)
            startReading(Stage::ReadingBack);
        return;
    }
    case Stage::Reading:
    case Stage::ReadingBack:
        break;
    }
    // The reading ends as soon as it is complete, or at the timeout with what has come;
    // reading_.missing() then names the rest.
    if (!reading_.complete() && !reading_.timedOut(now))
        return;
    // Kept for finishReading, because stage_ goes to Idle now; without that, the next tick would
    // find the reading still ended and queue it again.
    const Stage stage = stage_;
    reading_.active = false;
    // Still busy: the menu stays off until what follows is done.
    stage_ = Stage::Idle;
    // With form_ as the context, Qt drops the call if the window is destroyed first. A box opened
    // directly from here would keep tick.running set and hold up polling until it closed.
    QTimer::singleShot(0, &form_, [this, stage] { finishReading(stage); });
}
