#pragma once

#include "link/transport/commparams.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// A byte transport to the instrument. It knows nothing of SCPI, tasks or line
// framing. Created, used and deleted on the link thread only.
class AbstractCommunication : public QObject
{
    Q_OBJECT
public:
    explicit AbstractCommunication(const CommParams &params, QObject *parent = nullptr);

    const CommParams &commParams() const { return params; }
    // False when the last write() could not hand its bytes to the link.
    // A transport that cannot tell leaves it true.
    bool lastWriteSucceeded() const { return writeOk; }
    // True when bytes the instrument sends after a close can still arrive on
    // the next connection (one wire, or one output buffer in the device).
    virtual bool lateBytesReachNextLink() const { return true; }

public slots:
    // Opens the link; true when bytes can now be written.
    virtual bool connectDevice() = 0;
    // Closes the link.
    virtual bool disconnectDevice() = 0;
    // Text of the last failure.
    virtual QString lastError() = 0;
    // Every received byte not yet taken, in arrival order.
    virtual QByteArray readAll() = 0;
    // One line of received bytes (with its line feed when a whole line is buffered).
    virtual QByteArray readLine() = 0;
    // Sends the bytes unchanged.
    virtual void write(const QByteArray &data) = 0;

signals:
    // New bytes have arrived that readAll() will return.
    void readyRead();
    // The link ended without disconnectDevice() being asked for: the peer
    // closed it, the cable or the port went away. Emitted once per link.
    void connectionLost(QString reason);

protected:
    void setWriteSucceeded(bool ok) { writeOk = ok; }

    CommParams params;

private:
    bool writeOk = true;
};
