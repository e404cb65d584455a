#pragma once

#include "ui/frame/connect/instrumentusbid.h"

#include <QString>

// The USB driver installer, a separate program beside the application that
// binds or unbinds the instrument's USB driver. Only Windows needs it: on
// Linux the instrument is reached through libusb once a udev rule grants
// access to it, so there is nothing to install.
class DriverTool
{
public:
    static bool isNeededOnThisSystem();
    static QString programPath();
    // The instrument's vendor id, product id (the pair the connection wizard
    // searches for) and interface, as "0x1209:0x0001:00".
    static QString usbIdentifier();
    // Starts the tool detached with the identifier and `action` ("install" or
    // "uninstall") and does not wait for it. False, with a log warning, when
    // the program is missing or cannot be started.
    static bool start(const QString &action);
};
