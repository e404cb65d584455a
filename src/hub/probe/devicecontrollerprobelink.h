#pragma once

#include "hub/probe/probelink.h"

#include <QPointer>

class DeviceController;

// The probe's requests going through the application's device controller.
// A controller that is gone, or none at all, drops every request, as a
// disconnected controller does.
class DeviceControllerProbeLink : public ProbeLink
{
public:
    explicit DeviceControllerProbeLink(DeviceController *controller);

    void registerListener(Listener *listener) override;
    void send(const Message &message) override;
    void query(const Message &message, int level) override;

private:
    QPointer<DeviceController> controller;
};
