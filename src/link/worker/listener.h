#pragma once

#include "link/records/message.h"
#include "link/records/realtimedata.h"

#include <QObject>

// The receiving end a device-facing object registers with the device
// controller; the controller assigns its id and emits its signals.
class Listener : public QObject
{
    Q_OBJECT
public:
    explicit Listener(QObject *parent = nullptr) : QObject(parent) {}

    qint64 id() const { return listenerIdValue; }
    void setId(qint64 id) { listenerIdValue = id; }

signals:
    void dataArrived(Message message);
    void realtimeDataArrived(RealTimeData data);
    void timeoutOccurred(Message message);

private:
    qint64 listenerIdValue = 0;
};
