#include "session/ReceiverSession.h"

#include <QTimer>

#include <utility>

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
}

ReceiverSession::~ReceiverSession() = default;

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
