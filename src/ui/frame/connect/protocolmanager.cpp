/*
 * Moves connection profiles between a list in memory and the "Protocols" group of a settings file.
 * Loading picks the numbered device groups, reads them up to the limit and remembers the names of
 * the rest; saving rewrites the whole group from the list and carries the remembered groups over
 * behind it. Those names refer to the file as it was last loaded or saved, so a save has to go to
 * that same file. Appending, replacing and removing touch memory only and reach the file with the
 * next save.
 */
#include "ui/frame/connect/protocolmanager.h"

#include <QDebug>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QSettings>
#include <QVector>

namespace {
const QString ProtocolsGroup = QStringLiteral("Protocols");
const QString CountKey = QStringLiteral("count");

QString deviceGroup(int position)
{
    return QStringLiteral("Device_%1").arg(position);
}

// Stored ids and ports are 16 bits wide; a larger hand-written number keeps
// only its low bits, as the link would have seen it.
quint16 low16(const QVariant &value)
{
    // For example 70000 becomes 70000 - 65536 = 4464. A text that is no number gives 0.
    return quint16(value.toUInt() & 0xFFFFu);
}

// The Device_N groups present with N below count, in the order of N.
QStringList storedGroups(QSettings &settings, int count)
{
    // Nine digits at most keep the number within an int, 999999999 being below 2147483647. Leading
    // zeros are refused, so two groups such as Device_1 and Device_01 cannot claim the same
    // position.
    static const QRegularExpression name(QStringLiteral("^Device_(0|[1-9][0-9]{0,8})$"));
    // The map sorts by number; in text order Device_10 would come before Device_2.
    QMap<int, QString> byPosition;
    const QStringList groups = settings.childGroups();
    for (const QString &group : groups) {
        const QRegularExpressionMatch match = name.match(group);
        if (!match.hasMatch())
            continue;
        const int position = match.captured(1).toInt();
        // With a count of 3, Device_0 and Device_2 are taken and Device_5 is not. A group at or
        // above the count is not remembered either, so the next save drops it.
        if (position < count)
            byPosition.insert(position, group);
    }
    return byPosition.values();
}

using StoredKeys = QVector<QPair<QString, QVariant>>;

// Every key of the group, relative to it, as stored.
StoredKeys storedKeys(QSettings &settings, const QString &group)
{
    // allKeys() also descends into nested groups and yields names like "Serial/portName", so a
    // copy is complete even for keys that writeProfileFields() does not write, such as the Lan
    // time-out.
    StoredKeys keys;
    settings.beginGroup(group);
    const QStringList names = settings.allKeys();
    for (const QString &key : names)
        keys.append({key, settings.value(key)});
    settings.endGroup();
    return keys;
}
} // namespace

ProtocolManager::ProtocolManager(QObject *parent) : QObject(parent) {}

void ProtocolManager::loadProfiles(QSettings &settings)
{
    m_profiles.clear();
    settings.beginGroup(ProtocolsGroup);
    const int count = settings.value(CountKey, 0).toInt();
    // Holds all the groups found at first; the ones read are then cut from the front. Of 1002
    // groups, 1000 are read and two names stay.
    m_notLoaded = storedGroups(settings, count);
    const int loaded = qMin(m_notLoaded.size(), MaxProfiles);
    for (int i = 0; i < loaded; ++i)
        m_profiles.append(readProfile(settings, m_notLoaded.at(i)));
    m_notLoaded.erase(m_notLoaded.begin(), m_notLoaded.begin() + loaded);
    settings.endGroup();
    if (!m_notLoaded.isEmpty())
        qWarning() << "[ProtocolManager]" << m_notLoaded.size() << "stored profiles beyond"
                   << MaxProfiles << "not loaded";
}

void ProtocolManager::saveProfiles(QSettings &settings)
{
    // The left-out profiles exist only in the file, so their values have to be fetched before the
    // group is removed below.
    QVector<StoredKeys> kept;
    settings.beginGroup(ProtocolsGroup);
    for (const QString &group : qAsConst(m_notLoaded))
        kept.append(storedKeys(settings, group));
    settings.endGroup();

    // A shorter list must not leave the groups of a longer one behind.
    settings.remove(ProtocolsGroup);
    settings.beginGroup(ProtocolsGroup);
    // The count must include the carried-over groups, since the loader ignores any group numbered
    // at or above it.
    settings.setValue(CountKey, m_profiles.size() + kept.size());
    for (int i = 0; i < m_profiles.size(); ++i)
        saveProfile(i, settings, m_profiles.at(i));
    // The carried-over groups get new numbers, and their new names are remembered so that another
    // save finds them. If one of 1000 loaded profiles was removed, the former Device_1000 is now
    // Device_999.
    m_notLoaded.clear();
    for (int j = 0; j < kept.size(); ++j) {
        const QString group = deviceGroup(m_profiles.size() + j);
        settings.beginGroup(group);
        for (const auto &key : qAsConst(kept.at(j)))
            settings.setValue(key.first, key.second);
        settings.endGroup();
        m_notLoaded.append(group);
    }
    settings.endGroup();
}

ConnectionProfile ProtocolManager::profileAt(int position) const
{
    if (position < 0 || position >= m_profiles.size())
        return {};
    return m_profiles.at(position);
}

void ProtocolManager::appendProfile(const ConnectionProfile &profile)
{
    m_profiles.append(profile);
}

void ProtocolManager::replaceProfile(int position, const ConnectionProfile &profile)
{
    if (position < 0 || position >= m_profiles.size())
        return;
    m_profiles[position] = profile;
}

void ProtocolManager::removeProfile(int position)
{
    if (position < 0 || position >= m_profiles.size())
        return;
    // The profiles behind it move up by one, so a position a caller still holds may now mean a
    // different profile.
    m_profiles.removeAt(position);
}

ConnectionProfile ProtocolManager::readProfile(QSettings &settings, const QString &group)
{
    ConnectionProfile profile;
    // The name is relative: the caller must already have opened the group that contains it, as
    // loadProfiles() does. The matching endGroup() leaves the settings object where it was.
    settings.beginGroup(group);
    profile.deviceName =
        settings.value(QStringLiteral("deviceName"), QStringLiteral("Device")).toString();
    readProfileFields(settings, profile.comm);
    settings.endGroup();
    return profile;
}

void ProtocolManager::readProfileFields(QSettings &settings, CommConfig &config)
{
    config.commType = settings.value(QStringLiteral("commType"), 0).toInt();

    // The nested groups keep equal key names apart: "ip" and "port" occur under both Lan and
    // Vxi11, and "deviceName" occurs there and beside the profile's own name.
    settings.beginGroup(QStringLiteral("Serial"));
    config.serial.portName =
        settings.value(QStringLiteral("portName"), QStringLiteral("COM1")).toString();
    config.serial.baudRate = settings.value(QStringLiteral("baudRate"), 115200).toInt();
    settings.endGroup();

    settings.beginGroup(QStringLiteral("UsbTmc"));
    config.usb.vendorId = low16(settings.value(QStringLiteral("vendorId"), 0));
    config.usb.productId = low16(settings.value(QStringLiteral("productId"), 0));
    config.usb.serialNumber = settings.value(QStringLiteral("serialNumber"), QString()).toString();
    settings.endGroup();

    settings.beginGroup(QStringLiteral("Lan"));
    // A text that is no address leaves the null address.
    config.lan.ip =
        QHostAddress(settings.value(QStringLiteral("ip"), QStringLiteral("0.0.0.0")).toString());
    config.lan.port = low16(settings.value(QStringLiteral("port"), 5025));
    config.lan.timeout = settings.value(QStringLiteral("timeout"), 3000).toInt();
    settings.endGroup();

    settings.beginGroup(QStringLiteral("Vxi11"));
    // Taken as plain text, without the conversion to an address that the Lan entry goes through.
    config.vxi11.ip = settings.value(QStringLiteral("ip"), QStringLiteral("0.0.0.0")).toString();
    config.vxi11.deviceName =
        settings.value(QStringLiteral("deviceName"), QStringLiteral("inst0")).toString();
    config.vxi11.port = settings.value(QStringLiteral("port"), 0).toInt();
    settings.endGroup();
}

void ProtocolManager::saveProfile(int position, QSettings &settings,
                                  const ConnectionProfile &profile)
{
    settings.beginGroup(deviceGroup(position));
    settings.setValue(QStringLiteral("deviceName"), profile.deviceName);
    writeProfileFields(settings, profile.comm);
    settings.endGroup();
}

void ProtocolManager::writeProfileFields(QSettings &settings, const CommConfig &config)
{
    // Keys and nested groups must match those in readProfileFields(), because a key that is not
    // found there silently reads as its default.
    settings.setValue(QStringLiteral("commType"), config.commType);

    settings.beginGroup(QStringLiteral("Serial"));
    settings.setValue(QStringLiteral("portName"), config.serial.portName);
    settings.setValue(QStringLiteral("baudRate"), config.serial.baudRate);
    settings.endGroup();

    settings.beginGroup(QStringLiteral("UsbTmc"));
    settings.setValue(QStringLiteral("vendorId"), config.usb.vendorId);
    settings.setValue(QStringLiteral("productId"), config.usb.productId);
    settings.setValue(QStringLiteral("serialNumber"), config.usb.serialNumber);
    settings.endGroup();

    // The time-out is read when present but never written.
    settings.beginGroup(QStringLiteral("Lan"));
    settings.setValue(QStringLiteral("ip"), config.lan.ip.toString());
    settings.setValue(QStringLiteral("port"), config.lan.port);
    settings.endGroup();

    settings.beginGroup(QStringLiteral("Vxi11"));
    settings.setValue(QStringLiteral("ip"), config.vxi11.ip);
    settings.setValue(QStringLiteral("deviceName"), config.vxi11.deviceName);
    settings.setValue(QStringLiteral("port"), config.vxi11.port);
    settings.endGroup();
}
