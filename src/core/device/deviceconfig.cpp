#include "core/device/deviceconfig.h"

#include "core/device/deviceinikeys.h"
#include "core/device/devicelimits.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSettings>

#include <climits>
#include <cmath>

using namespace DeviceLimits;

namespace {

// saveDeviceConfigValue writes doubles, so an integer key written back by the
// probe reads "1e+07": taken when it is a whole number in the key's range.
bool convertWrittenDouble(const QVariant &raw, double low, double high, double &value)
{
    bool ok = false;
    const double d = raw.toDouble(&ok);
    if (!ok || d != std::floor(d) || d < low || d > high)
        return false;
    value = d;
    return true;
}

// Converts the stored text; false when it is not a number of the key's type.
bool convert(const QVariant &raw, DeviceIniKey::Kind kind, double &value)
{
    bool ok = false;
    switch (kind) {
    case DeviceIniKey::Kind::Double:
        value = raw.toDouble(&ok);
        ok = ok && std::isfinite(value);
        break;
    case DeviceIniKey::Kind::Int32:
        value = raw.toInt(&ok);
        if (!ok)
            ok = convertWrittenDouble(raw, INT_MIN, INT_MAX, value);
        break;
    case DeviceIniKey::Kind::UInt32:
    case DeviceIniKey::Kind::UInt64As32:
        value = raw.toUInt(&ok);
        if (!ok)
            ok = convertWrittenDouble(raw, 0, UINT_MAX, value);
        break;
    case DeviceIniKey::Kind::UInt64:
        value = double(raw.toULongLong(&ok));
        // Whole numbers up to 2^53 survive the trip through a double exactly.
        if (!ok)
            ok = convertWrittenDouble(raw, 0, 9007199254740992.0, value);
        break;
    case DeviceIniKey::Kind::DecimalInt16:
        value = raw.toString().toShort(&ok, 10);
        break;
    case DeviceIniKey::Kind::DecimalUInt16:
        value = raw.toString().toUShort(&ok, 10);
        break;
    }
    return ok;
}

void readKey(QSettings &ini, const DeviceIniKey &entry)
{
    const QVariant raw = ini.value(QString::fromLatin1(entry.key));
    if (!raw.isValid()) {
        storeIniKey(entry, QVariant(), entry.fallback);
        return;
    }
    double value = 0;
    if (!convert(raw, entry.kind, value) || !entry.bounds.contains(value)) {
        qWarning() << "[DeviceConfig] bad value:" << entry.group << entry.key << raw.toString()
                   << "using" << entry.fallback;
        storeIniKey(entry, QVariant(), entry.fallback);
        return;
    }
    storeIniKey(entry, raw, value);
}

// True when the key held something other than its default.
bool fallBack(const DeviceIniKey &entry)
{
    const double value = loadedIniKey(entry);
    if (value == entry.fallback)
        return false;
    qWarning() << "[DeviceConfig] bad value:" << entry.group << entry.key
               << QString::number(value, 'g', 17) << "using" << entry.fallback;
    storeIniKey(entry, QVariant(), entry.fallback);
    return true;
}

// Each value is sane on its own by now; a minimum above its maximum is not.
// The suspect falls back first, the other key too when that is not enough.
// Every step puts one more key at its default, and the defaults keep every
// order, so this ends.
void restoreKeyOrder()
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (const DeviceIniKeyOrder &order : deviceIniKeyOrders()) {
            if (order.holds())
                continue;
            bool moved = fallBack(order.suspectKey());
            if (!order.holds())
                moved = fallBack(order.otherKey()) || moved;
            changed = changed || moved;
        }
    }
}

// An array's "size" is only a claim: elements are read up to the last one
// present, and never more than MaxArrayEntries, so that one wrong number
// cannot make start-up loop and log for ever. A wrong claim is logged once.
// Leaves the array open, as QSettings::beginReadArray does, and returns the
// number of elements to read.
constexpr int MaxArrayEntries = 1024;

int openArray(QSettings &ini, const QString &array)
{
    ini.beginGroup(array);
    const QVariant sizeText = ini.value(QStringLiteral("size"));
    int present = 0;
    for (const QString &child : ini.childGroups()) {
        bool isIndex = false;
        const int index = child.toInt(&isIndex);
        if (isIndex && index > present && index <= MaxArrayEntries)
            present = index;
    }
    ini.endGroup();

    bool isNumber = false;
    const qlonglong claimed = sizeText.toString().toLongLong(&isNumber);
    int length = 0;
    if (isNumber && claimed > 0)
        length = int(qMin<qlonglong>(claimed, present));
    if (sizeText.isValid() && (!isNumber || claimed < 0 || claimed > length)) {
        qWarning() << "[DeviceConfig] bad value:" << qUtf8Printable(array) << "size"
                   << sizeText.toString() << "using" << length;
    }
    ini.beginReadArray(array);
    return length;
}

// keyLabel is the element key with its colon, written unquoted to the log.
QVector<double> readList(QSettings &ini, const QString &array, const QString &key,
                         const char *logText, const char *keyLabel)
{
    QVector<double> list;
    const int size = openArray(ini, array);
    for (int i = 0; i < size; ++i) {
        ini.setArrayIndex(i);
        const double value = ini.value(key, 0).toDouble();
        list.append(value);
        qDebug() << logText << keyLabel << value;
    }
    ini.endArray();
    return list;
}

RbwTable readRbwArray(QSettings &ini, const QString &array, const char *logText)
{
    RbwTable table;
    const int size = openArray(ini, array);
    for (int i = 0; i < size; ++i) {
        ini.setArrayIndex(i);
        RbwEntry entry;
        entry.rbw = ini.value("rbw", 0).toULongLong();
        entry.cic = ini.value("cic", 0).toUInt();
        entry.response = ini.value("response", 0).toDouble();
        entry.fftWinRate = ini.value("fftWinRate", 0).toDouble();
        entry.shift = ini.value("shift", "0").toString().toUShort(nullptr, 10);
        entry.delayRate = ini.value("delayRate", 0.5).toDouble();
        qDebug() << logText << "bw=" << entry.rbw << "cic=" << entry.cic
                 << "response=" << entry.response << "\t";
        table.insert(entry.rbw, entry);
    }
    ini.endArray();
    return table;
}

VbwTable readVbwArray(QSettings &ini)
{
    VbwTable table;
    const int size = openArray(ini, QStringLiteral("VBW"));
    for (int i = 0; i < size; ++i) {
        ini.setArrayIndex(i);
        VbwEntry entry;
        entry.vbw = ini.value("vbw", 0).toULongLong();
        entry.cvc = ini.value("cvc", "0").toString().toUShort(nullptr, 16);
        qDebug() << "[DeviceConfig] load vbw:"
                 << "bw=" << entry.vbw << "cvc=" << qint32(quint32(entry.cvc) << 16);
        table.insert(entry.vbw, entry);
    }
    ini.endArray();
    return table;
}

// The file must exist and parse; otherwise the values stay as they are.
bool openIni(const QString &path, QSettings &ini)
{
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable() ||
        ini.status() != QSettings::NoError) {
        qWarning() << "[DeviceConfig] load fail:" << path;
        return false;
    }
    return true;
}

} // namespace

DeviceConfig::DeviceConfig() : DeviceConfig(defaultConfigDir()) {}

DeviceConfig::DeviceConfig(const QString &configDir) : m_configDir(configDir)
{
    load();
}

QString DeviceConfig::defaultConfigDir()
{
    return QCoreApplication::applicationDirPath() + "/config";
}

bool DeviceConfig::load()
{
    if (!loadDevice(m_configDir + "/device.ini"))
        return false;
    if (!loadBandwidths(m_configDir + "/rbw.ini"))
        return false;
    rebuildLogGridFrequencies();
    return true;
}

bool DeviceConfig::checkFile()
{
    const QString path = QCoreApplication::applicationDirPath() + "/device.ini";
    if (QFileInfo::exists(path))
        return true;
    qWarning() << "[DeviceConfig] load fail:" << path;
    return false;
}

bool DeviceConfig::loadDevice(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    if (!openIni(path, ini))
        return false;
    QString group;
    for (const DeviceIniKey &entry : deviceIniKeys()) {
        if (group != QLatin1String(entry.group)) {
            if (!group.isEmpty())
                ini.endGroup();
            if (group == QLatin1String("freq"))
                MAXSPAN = MAXFREQ;
            group = QLatin1String(entry.group);
            ini.beginGroup(group);
        }
        readKey(ini, entry);
    }
    ini.endGroup();
    restoreKeyOrder();
    MAXSPAN = MAXFREQ;
    FREQ_COUNT_GREA =
        readList(ini, "FREQ_COUNT_GREA", "freq", "[DeviceConfig] load FREQ_COUNT_GREA:", "freq:");
    EMI_RBWSTEP_GREA = readList(ini, "EMI_RBWSTEP_GREA", "rbwStep",
                                "[DeviceConfig] load EMI_RBWSTEP_GREA:", "rbwStep:");
    return true;
}

bool DeviceConfig::loadBandwidths(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    if (!openIni(path, ini))
        return false;
    rbwTable = readRbwArray(ini, "RBW", "[DeviceConfig] load rbw:");
    testRbwTable = readRbwArray(ini, "TESTRBW", "[DeviceConfig] load test rbw:");
    emiBwTable = readRbwArray(ini, "EMI", "[DeviceConfig] load EMI BW:");
    vbwTable = readVbwArray(ini);
    return true;
}

bool saveDeviceConfigValue(const QString &group, const QString &key, double value)
{
    return saveDeviceConfigValue(DeviceConfig::defaultConfigDir() + "/device.ini", group, key,
                                 value);
}

bool saveDeviceConfigValue(const QString &iniPath, const QString &group, const QString &key,
                           double value)
{
    if (!QFileInfo::exists(iniPath)) {
        qWarning() << "[DeviceConfig] load fail:" << iniPath;
        return false;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setValue(group + "/" + key, value);
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        qWarning() << "[DeviceConfig] save fail:" << iniPath << group << key;
        return false;
    }
    rebuildLogGridFrequencies();
    return true;
}
