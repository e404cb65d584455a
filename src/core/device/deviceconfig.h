#pragma once

#include "core/device/config.h"

#include <QString>

// Loads "device.ini" and "rbw.ini" into DeviceLimits. Built once at
// start-up; the object is not kept, the values stay. A missing or unreadable
// file is logged and leaves the values as they were.
class DeviceConfig : public Config
{
    Q_OBJECT
public:
    // Loads from the "config" folder of the program folder.
    DeviceConfig();
    // Loads from the given folder instead.
    explicit DeviceConfig(const QString &configDir);

    bool load() override;
    bool checkFile() override;

    static QString defaultConfigDir();

private:
    bool loadDevice(const QString &path);
    bool loadBandwidths(const QString &path);

    QString m_configDir;
};

// Writes one value into "device.ini" and rebuilds the decade grid. The
// process-wide value itself is the caller's to change. False, with the
// warning logged, when the file is missing or cannot be written.
bool saveDeviceConfigValue(const QString &group, const QString &key, double value);
bool saveDeviceConfigValue(const QString &iniPath, const QString &group, const QString &key,
                           double value);
