/*
 * Passes listener registration and queries on to the device controller through a guarded pointer
 * that turns null once the controller is destroyed; from then on calls do nothing, and a query is
 * dropped without telling the caller.
 */
#include "hub/devicequeryport.h"

#include "link/worker/devicecontroller.h"

DeviceControllerQueryPort::DeviceControllerQueryPort(DeviceController *controller)
    : deviceController(controller)
{
}

void DeviceControllerQueryPort::registerListener(Listener *listener)
{
    if (deviceController)
        deviceController->registerListener(listener);
}

void DeviceControllerQueryPort::unregisterListener(Listener *listener)
{
    if (deviceController)
        deviceController->unregisterListener(listener);
}

void DeviceControllerQueryPort::query(const Message &message, int level)
{
    if (deviceController)
        deviceController->query(message, level);
}

DeviceController *DeviceControllerQueryPort::controller() const
{
    return deviceController;
}
