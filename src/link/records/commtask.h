#pragma once

#include "link/records/commbuffer.h"

#include <QByteArray>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// One command for the instrument. Copies share the command bytes and the
// response buffer, so a task can be passed by value into the link thread while
// the controller keeps reading the same buffer.
class CommTask
{
public:
    enum Result : qint32
    {
        Failure = 0,
        Success = 1,
        Timeout = 2
    };
    // Normal: one reply line; Streaming: chunks up to a line end;
    // File: everything that arrives within the time-out.
    enum Type : qint32
    {
        Normal = 0,
        Streaming = 1,
        File = 2
    };
    enum Mode : qint32
    {
        Set = 0,
        Query = 1
    };

    quint32 id = 0;
    QByteArray cmd; // command text + "\r\n", UTF-8
    Result result = Failure;
    bool timeout = false;    // a reply is awaited under the reply timer
    qint32 timeoutMs = 2000; // one wait for an answer
    qint32 deadline = 8000;  // ms from startTime within which the worker retries
    qint64 startTime = 0;    // ms since the epoch at the first run; 0 = not yet run
    Type type = Normal;
    Mode mode = Query;
    quint8 prio = 2; // smaller runs first
    QSharedPointer<CommBuffer> buffer;

    QString toString() const;
};

Q_DECLARE_METATYPE(CommTask)
