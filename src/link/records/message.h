#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// What travels between the device-facing objects and the device controller.
struct Message
{
    qint64 listenerId = -1; // -1 for plain sends that expect nothing back
    quint64 code = 0;       // command catalogue code
    quint16 channel = 0;    // trace, marker or segment index
    // Outgoing: command text without line end. Back: the reply (a single line
    // trimmed, a batch untrimmed). Empty in a time-out report.
    QString text;
    // Back from a batch: the reply bytes exactly as received (files may hold
    // any byte); `text` is their UTF-8 reading.
    QByteArray data = QByteArray();
};

Q_DECLARE_METATYPE(Message)
