#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "link/ReceiverLink.h"
#include "navigation/FirstFix.h"
#include "protocol/Framing.h"
#include "record/Recording.h"
#include "reports/ReportOutput.h"
#include "reports/ReportState.h"
#include "session/DataAgeState.h"
#include "session/EventLog.h"
#include "views/ViewData.h"

class AlmanacTransferJob;
class QTimer;
class StreamShare;

// The polling tick's counters.
struct TickCounters {
    int32_t startupCountdown = 0; // start-up queries still to send, 4 to 0
    int32_t pollSlot = 0;         // slot of the five-slot query rotation
    int32_t recordBlink = 0;      // step of the recording animation
    int32_t txLampLit = 0;        // the Tx lamp was found lit on the previous tick
    int32_t rxLampLit = 0;        // the Rx lamp was found lit on the previous tick
    // A tick under way: a decoder's message box runs no tick into it.
    bool running = false;
};

// One receiver's session: its port with the assembler and the link's flags,
// the link itself with its two timers, the polling tick's counters, and
// what the reports leave behind.
// Whatever talks to the receiver is handed this session, or its port, when
// it is made; two sessions never share a byte of state.
class ReceiverSession : public QObject, private LinkHost {
    Q_OBJECT
public:
    // The link opens its devices with `devices`: the system's, or a test's.
    explicit ReceiverSession(LinkDevices devices = {}, QObject* parent = nullptr);
    ~ReceiverSession() override;

    SerialPort& port() { return port_; }
    const SerialPort& port() const { return port_; }
    LinkFlags& linkFlags() { return port_.flags; }
    const LinkFlags& linkFlags() const { return port_.flags; }
    TickCounters& tick() { return tick_; }

    // The link: port choice, break and detect, port proof and port watch.
    ReceiverLink& link() { return link_; }
    const ReceiverLink& link() const { return link_; }
    // "Timer_RNBX", the 200 ms polling tick, and "TimerBreak", the 400 ms
    // steps of the break and detect: stopped until the link starts them.
    QTimer* pollingTimer() const { return pollingTimer_; }
    QTimer* breakTimer() const { return breakTimer_; }
    void startBreakTimer() override;
    void stopBreakTimer() override;
    bool breakTimerActive() const override;
    void startPollingTimer() override;
    void stopPollingTimer() override;
    // The next ticks send the start-up queries again.
    void repeatStartupQueries() override;


    // What the reports leave behind: the report layer's memory, the views'
    // data, the recorder, the first fix's timing, the data age and the
    // event log, and the clock they read. The windows show it through the
    // signals below.
    ReportState& reportState() { return reportState_; }
    const ReportState& reportState() const { return reportState_; }
    ViewData& viewData() { return viewData_; }
    const ViewData& viewData() const { return viewData_; }
    Recorder& recorder() { return recorder_; }
    DataAgeState& dataAge() { return dataAge_; }
    EventLog& eventLog() { return eventLog_; }
    const EventLog& eventLog() const { return eventLog_; }

    // Seconds that only go forward, for the views, the data age and the
    // first fix: the machine's steady clock until another is given (a
    // replay's, a test's); an empty function gives the steady one back.
    void setViewClock(std::function<double()> clock) { viewClock_ = std::move(clock); }
    double viewSeconds() const;

    // A report that came at `now`: decoded into the report state, the views'
    // data, the first fix's timing and the data age, and recorded while
    // recording is on. What it shows goes out through reportShown, before
    // the rest.
    ReportStatus takeReport(const ReportPacket& packet, double now);
    // Channel-aging passes; the rows they empty go out through reportShown.
    void ageChannels(int passes);
    // The report layer's memory, the views' data and the data age as at the
    // start, as before a replay seek.
    void forgetReports();

    // A reset went out: the fix is awaited (firstFixShown).
    void startFirstFix(ResetKind kind);
    // Seconds since the last cold reset sent; nothing before one.
    std::optional<double> secondsSinceColdReset() const;

    // "Down&load Time To PC": the next decoded GPS time answers (timeToPcDue)
    // and uses the request up.
    void requestTimeToPc() { timeToPcRequested_ = true; }
    bool timeToPcRequested() const { return timeToPcRequested_; }

    // The almanac download or upload, one at a time; while it runs the
    // polling tick and the break sequence are held.
    AlmanacTransferJob& almanacTransfer() { return *almanacTransfer_; }

    // The stream shared: every byte read from the receiver goes to the
    // share's clients as it is read. Listens on `port` of the loopback
    // address, or of every address when `anyAddress`, in place of a share
    // already running; false, with the system's reason in `error`, when the
    // port cannot be had (the share that ran is stopped then too).
    bool startSharing(uint16_t port, bool anyAddress, QString& error);
    void stopSharing();
    // The running share, or null.
    StreamShare* streamShare() const { return share_.get(); }

signals:
    // The serial status text, each time the link names the line anew.
    void serialStatusChanged(const QString& text);
    // The break sequence runs (the window shows it busy) or has ended.
    void busyChanged(bool busy);
    // An early receiver answered the break: configuration it cannot take
    // is to be refused from now on.
    void configurationCommandsRefused();
    // What the link did, for a box; it comes inside a tick, so whoever shows
    // it lets the tick end first.
    void noticeRaised(const QString& text);
    // The link opened a device on the port: port().handle holds it.
    void portOpened();
    void reportShown(const ReportOutput& out);
    // "Cold reset: no fix yet", "First fix after cold reset: 41 s".
    void firstFixShown(const QString& text);
    // A write to the record file failed; recorder().file().error() says why.
    void recordingFailed();
    // The GPS time that answers "Down&load Time To PC", with the report's
    // GPS-UTC offset and whether the receiver is doing position fixes.
    void timeToPcDue(double lastGpsSeconds, float gpsUtcOffset, bool positionFix);
    // A share started or stopped; its clients come and go through its own
    // clientsChanged.
    void sharingChanged();

private:
    void showSerialStatus(const std::string& text) override;
    void showBusy(bool busy) override;
    void disableConfigurationCommands() override;
    void showNotice(const std::string& text) override;
    void deviceOpened() override;

    SerialPort port_;
    TickCounters tick_;

    // The link's own block.
    ReceiverLink link_;
    QTimer* pollingTimer_ = nullptr;
    QTimer* breakTimer_ = nullptr;
    // What the reports leave behind.
    ReportState reportState_;
    ViewData viewData_;
    Recorder recorder_;
    FirstFixTiming firstFix_;
    DataAgeState dataAge_;
    EventLog eventLog_;
    std::function<double()> viewClock_;
    bool timeToPcRequested_ = false;
    // Reused for every report and aging pass: the receive path allocates nothing.
    ReportOutput shown_;
    ReportOutput aged_;

    // The stream share.
    std::unique_ptr<StreamShare> share_;
    // The almanac transfer, and whether it held a break sequence.
    AlmanacTransferJob* almanacTransfer_ = nullptr;
    bool breakHeld_ = false;
};
