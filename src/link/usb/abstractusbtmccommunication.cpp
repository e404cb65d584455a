/*
 * Keeps a whole UsbTmcParams, because the base class stores only its CommParams part.
 */
#include "link/usb/abstractusbtmccommunication.h"

AbstractUsbTmcCommunication::AbstractUsbTmcCommunication(const UsbTmcParams &params,
                                                         QObject *parent)
    : AbstractCommunication(params, parent), usbTmcParams(params)
{
}
