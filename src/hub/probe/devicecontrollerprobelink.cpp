/*
 * Passes each probe request on unchanged while the device controller exists. The QPointer becomes
 * null when the controller is destroyed, so each call tests it first; a dropped request is not
 * reported to the caller.
 */
#include "hub/probe/devicecontrollerprobelink.h"

#include "link/worker/devicecontroller.h"

DeviceControllerProbeLink::DeviceControllerProbeLink(DeviceController *controller)
    : controller(controller)
{
}

void DeviceControllerProbeLink::registerListener(Listener *listener)
{
    if (controller)
        controller->registerListener(listener);
}

void DeviceControllerProbeLink::send(const Message &message)
{
    if (controller)
        controller->send(message);
}

void DeviceControllerProbeLink::query(const Message &message, int level)
{
    if (controller)
        controller->query(message, level);
}
