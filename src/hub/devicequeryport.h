#pragma once

#include "link/records/message.h"

#include <QPointer>

class DeviceController;
class Listener;

// What a synchronisation task needs of the device link: a listener of its
// own and one query at a time. The device controller serves it in the
// program; tests answer and time out queries by hand.
class DeviceQueryPort
{
public:
    virtual ~DeviceQueryPort() = default;
    // Gives the listener an id; answers and time-outs arrive on its signals.
    virtual void registerListener(Listener *listener) = 0;
    // Later answers for the listener are dropped.
    virtual void unregisterListener(Listener *listener) = 0;
    // level: the time-out level of the link (0 to 3).
    virtual void query(const Message &message, int level) = 0;
};

// The port on a device controller, which may go away first at shutdown.
class DeviceControllerQueryPort : public DeviceQueryPort
{
public:
    explicit DeviceControllerQueryPort(DeviceController *controller);

    void registerListener(Listener *listener) override;
    void unregisterListener(Listener *listener) override;
    void query(const Message &message, int level) override;

    DeviceController *controller() const;

private:
    QPointer<DeviceController> deviceController;
};
