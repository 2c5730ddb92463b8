#include "session/ReceiverSession.h"

ReceiverSession::ReceiverSession(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ReceiverSession"));
}

ReceiverSession::~ReceiverSession() = default;
