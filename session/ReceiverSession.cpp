/*
 * Joins one receiver's port and link to the rest of the program. The link calls back through the
 * LinkHost overrides, which run the two timers or pass its news on as signals. Reports enter
 * through takeReport, which decodes them and then feeds the first fix, data age, views and
 * recorder in turn. An almanac transfer holds both timers while it runs, and a stream share
 * listens to the port's incoming bytes through receiveTap.
 */
#include "session/ReceiverSession.h"

#include <QTimer>

#include <chrono>
#include <utility>

#include "almanac/AlmanacTransferJob.h"
#include "net/StreamShare.h"
#include "reports/ReportTable.h"
#include "reports/TrackingReports.h"

// port_ is declared before link_, so it exists when link_ takes it. The timers are made only in
// the body: link_ must not ask for them while it is being constructed.
ReceiverSession::ReceiverSession(LinkDevices devices, QObject* parent)
    : QObject(parent)
    , link_(port_, *this, std::move(devices))
{
    setObjectName(QStringLiteral("ReceiverSession"));
    pollingTimer_ = new QTimer(this);
    pollingTimer_->setObjectName(QStringLiteral("Timer_RNBX"));
    pollingTimer_->setInterval(200);
    breakTimer_ = new QTimer(this);
    breakTimer_->setObjectName(QStringLiteral("TimerBreak"));
    breakTimer_->setInterval(400);
    almanacTransfer_ = new AlmanacTransferJob(port_, this);
    // The break sequence's steps touch the port and start the tick; they
    // resume after the transfer.
    connect(almanacTransfer_, &AlmanacTransferJob::busyChanged, this, [this](bool busy) {
        if (busy) {
            stopPollingTimer();
            // Read before the stop, which would make it false; only a break sequence that was
            // running is resumed.
            breakHeld_ = breakTimerActive();
            stopBreakTimer();
        } else {
            startPollingTimer();
            if (breakHeld_)
                startBreakTimer();
        }
    });
}

ReceiverSession::~ReceiverSession()
{
    // share_ is destroyed before port_, and the tap holds a raw pointer to the share.
    port_.receiveTap = nullptr;
}

void ReceiverSession::startBreakTimer()
{
    breakTimer_->start();
}

void ReceiverSession::stopBreakTimer()
{
    breakTimer_->stop();
}

bool ReceiverSession::breakTimerActive() const
{
    return breakTimer_->isActive();
}

void ReceiverSession::startPollingTimer()
{
    pollingTimer_->start();
}

void ReceiverSession::stopPollingTimer()
{
    pollingTimer_->stop();
}

void ReceiverSession::repeatStartupQueries()
{
    tick_.startupCountdown = 4;
}

void ReceiverSession::showSerialStatus(const std::string& text)
{
    emit serialStatusChanged(QString::fromStdString(text));
}

void ReceiverSession::showBusy(bool busy)
{
    emit busyChanged(busy);
}

void ReceiverSession::disableConfigurationCommands()
{
    emit configurationCommandsRefused();
}

void ReceiverSession::showNotice(const std::string& text)
{
    emit noticeRaised(QString::fromStdString(text));
}

void ReceiverSession::deviceOpened()
{
    emit portOpened();
}

// What the reports leave behind.

double ReceiverSession::viewSeconds() const
{
    if (viewClock_)
        return viewClock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// `now` must be on the scale of viewSeconds(), with which startFirstFix starts the timing.
ReportStatus ReceiverSession::takeReport(const ReportPacket& packet, double now)
{
    // The link's flags and the report state each hold a detectResult: it is copied in for the
    // decode and back afterwards, so both agree.
    LinkFlags& flags = port_.flags;
    reportState_.detectResult = flags.detectResult;
    decodeReport(reportState_, packet.id, packet.payload, packet.length, shown_);
    flags.detectResult = reportState_.detectResult;
    // Directly connected slots run here and still find the views' data and data age from before
    // this report. shown_ is reused, so a slot that keeps the output must copy it.
    emit reportShown(shown_);
    const ParsedReport& parsed = shown_.parsed;
    const bool decoded = shown_.status == ReportStatus::Decoded;
    if (const auto* selection = std::get_if<SatelliteSelection>(&parsed); selection && firstFix_.waiting) {
        if (const auto seconds = noteSatelliteSelection(firstFix_, selection->mode, now)) {
            const QString text = QString::fromLatin1(firstFixText(firstFix_.kind, *seconds).data());
            emit firstFixShown(text);
            eventLog_.add(text);
        }
    }
    // An undecoded report still ends a silence, but only a decoded one renews its groups: 0x6D,
    // for example, renews Status and Dop.
    noteReportArrived(dataAge_, packet.id, decoded, now);
    feedViews(viewData_, parsed, now);
    // As it arrived: the id and the received payload, whatever its length.
    if (flags.recordingOn == 1 && !recorder_.record(uint8_t(packet.id), packet.payload, packet.length))
        emit recordingFailed();
    // From this report's own time and offset; used up whatever comes of it.
    if (const auto* time = std::get_if<GpsTime>(&parsed); time && timeToPcRequested_) {
        // Cleared before the signal, so a new request made by a slot stands for the next GPS time.
        timeToPcRequested_ = false;
        emit timeToPcDue(reportState_.lastGpsSeconds, time->gpsUtcOffset, doingPositionFixes(reportState_));
    }
    return shown_.status;
}

void ReceiverSession::ageChannels(int passes)
{
    aged_.clear();
    // The :: picks the free function, which this member's name would otherwise hide. All passes
    // share one output and one signal.
    for (int i = 0; i < passes; ++i)
        ::ageChannels(reportState_, aged_);
    emit reportShown(aged_);
}

void ReceiverSession::forgetReports()
{
    reportState_ = ReportState{};
    viewData_ = ViewData{};
    // With heardAt back at never, the next stepDataAge with the port open counts the age from that
    // tick.
    dataAge_ = DataAgeState{};
}

void ReceiverSession::startFirstFix(ResetKind kind)
{
    startFirstFixTiming(firstFix_, kind, viewSeconds());
    // The reset itself is logged as it goes out, as every command is.
    emit firstFixShown(QString::fromLatin1(waitingForFixText(kind).data()));
}

std::optional<double> ReceiverSession::secondsSinceColdReset() const
{
    if (!firstFix_.lastColdReset)
        return std::nullopt;
    return viewSeconds() - *firstFix_.lastColdReset;
}

// The stream share.

bool ReceiverSession::startSharing(uint16_t port, bool anyAddress, QString& error)
{
    // Stopping first frees the port number, so the new share can listen on the same one.
    stopSharing();
    auto share = std::make_unique<StreamShare>();
    if (!share->listen(port, anyAddress, error))
        return false;
    share_ = std::move(share);
    port_.receiveTap = [share = share_.get()](const uint8_t* bytes, int count) { share->publish(bytes, count); };
    emit sharingChanged();
    return true;
}

void ReceiverSession::stopSharing()
{
    if (!share_)
        return;
    // Only the share sets the tap.
    port_.receiveTap = nullptr;
    // Destroyed only once the tap is cleared, since the tap's raw pointer would otherwise dangle.
    share_.reset();
    emit sharingChanged();
}
