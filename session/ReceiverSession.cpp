#include "session/ReceiverSession.h"

#include <chrono>

#include "navigation/TimeReport.h"
#include "reports/ReportTable.h"
#include "reports/TrackingReports.h"

ReceiverSession::ReceiverSession(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ReceiverSession"));
}

ReceiverSession::~ReceiverSession() = default;

// What the reports leave behind.

double ReceiverSession::viewSeconds() const
{
    if (viewClock_)
        return viewClock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ReportStatus ReceiverSession::takeReport(const ReportPacket& packet, double now)
{
    LinkFlags& flags = port_.flags;
    reportState_.detectResult = flags.detectResult;
    decodeReport(reportState_, packet.id, packet.payload, packet.length, shown_);
    flags.detectResult = reportState_.detectResult;
    emit reportShown(shown_);
    const bool decoded = shown_.status == ReportStatus::Decoded;
    if (decoded && firstFix_.waiting && packet.id == 0x6D && packet.length >= 1) {
        if (const auto seconds = noteSatelliteSelection(firstFix_, packet.payload[0], now)) {
            const QString text = QString::fromLatin1(firstFixText(firstFix_.kind, *seconds).data());
            emit firstFixShown(text);
            eventLog_.add(text);
        }
    }
    noteReportArrived(dataAge_, packet.id, decoded, now);
    feedViews(viewData_, packet.id, packet.payload, packet.length, now);
    // As it arrived: the id and the received payload, whatever its length.
    if (flags.recordingOn == 1 && !recorder_.record(uint8_t(packet.id), packet.payload, packet.length))
        emit recordingFailed();
    // From this report's own time and offset; used up whatever comes of it.
    if (timeToPcRequested_ && decoded && packet.id == 0x41) {
        timeToPcRequested_ = false;
        if (const auto time = parseGpsTime(packet.payload, packet.length))
            emit timeToPcDue(reportState_.lastGpsSeconds, time->gpsUtcOffset, doingPositionFixes(reportState_));
    }
    return shown_.status;
}

void ReceiverSession::ageChannels(int passes)
{
    aged_.clear();
    for (int i = 0; i < passes; ++i)
        ::ageChannels(reportState_, aged_);
    emit reportShown(aged_);
}

void ReceiverSession::forgetReports()
{
    reportState_ = ReportState{};
    viewData_ = ViewData{};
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
