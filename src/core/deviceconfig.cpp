/*
 * Fills the global DeviceLimits variables and bandwidth tables from "device.ini" and "rbw.ini" in
 * the configuration folder, and writes single values back to an ini file. Building a DeviceConfig
 * runs load(): loadDevice() walks the iniKeys table, and for each row readKey() fetches the text,
 * convert() checks it and store() writes it through the row's pointer; then loadBandwidths()
 * replaces the tables. The log grid is rebuilt last, since it depends on the MAXFREQ just read. A
 * file that cannot be opened stops the load, while a single bad key only falls back to its own
 * default.
 */
#include "core/deviceconfig.h"

#include "core/devicelimits.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSettings>

#include <climits>
#include <cmath>

using namespace DeviceLimits;

namespace {

// Says how the stored text is read and also which type stands behind IniKey::target. UInt64As32 is
// a quint64 variable whose value must fit 32 bits; the two Decimal kinds are 16-bit variables read
// as plain base-10 text.
enum class Kind
{
    Double,
    Int32,
    UInt32,
    UInt64,
    UInt64As32,
    DecimalInt16,
    DecimalUInt16
};

// One key of "device.ini": where its value goes and what it falls back to.
struct IniKey
{
    const char *group;
    const char *key;
    Kind kind;
    // Carries no type, so kind must match the variable's real type: store() casts by kind alone,
    // and a Double row aimed at a quint16 would write past its end.
    void *target;
    // Stored without passing through convert(), so it must itself fit the kind and, where
    // required, be positive. restoreDefaults() holds the same numbers for the case that no file is
    // read; change both together.
    double fallback;
    // Counts and scales that later code divides by or allocates with.
    bool mustBePositive;
};

// In file order: groups freq, sweep, ampt, trace, measure, autotune, triger, demod.
const IniKey iniKeys[] = {
    {"freq", "MAXFREQ", Kind::Double, &MAXFREQ, 3.8e9, true},
    {"freq", "MAXFREQ_OFFSET", Kind::Double, &MAXFREQ_OFFSET, 9e9, false},
    {"freq", "MINCFSTEP", Kind::Double, &MINCFSTEP, 1, false},
    {"freq", "MINFFTSPAN", Kind::Double, &MINFFTSPAN, 100, false},
    {"freq", "MINFREQ", Kind::Double, &MINFREQ, 0, false},
    {"freq", "MINFREQ_OFFSET", Kind::Double, &MINFREQ_OFFSET, -9e9, false},
    {"freq", "MINSPAN", Kind::Double, &MINSPAN, 0, false},
    {"sweep", "MAX_SWEEP_POINTS", Kind::UInt32, &MAX_SWEEP_POINTS, 1024, true},
    {"sweep", "MIN_SWEEP_POINTS", Kind::UInt32, &MIN_SWEEP_POINTS, 201, true},
    {"sweep", "SWEEP_POINTS", Kind::UInt32, &SWEEP_POINTS, 801, true},
    {"sweep", "MAX_SWEEP_TIME", Kind::Double, &MAX_SWEEP_TIME, 3e12, false},
    {"sweep", "MIN_SWEEP_TIME", Kind::Double, &MIN_SWEEP_TIME, 1e7, false},
    {"sweep", "MIN_TG_SWEEP_TIME", Kind::Double, &MIN_TG_SWEEP_TIME, 1e8, false},
    {"sweep", "RBW_SPAN_AUTO_RATE", Kind::DecimalInt16, &RBW_SPAN_AUTO_RATE, 70, true},
    {"sweep", "MAX_RBW", Kind::UInt64, &MAX_RBW, 0, false},
    {"ampt", "ATT_L1", Kind::UInt32, &ATT_L1, 10, false},
    {"ampt", "MAX_ATT", Kind::Int32, &MAX_ATT, 40, false},
    {"ampt", "MAX_REFOFFSET", Kind::Double, &MAX_REFOFFSET, 120, false},
    {"ampt", "MAX_SCALE_DIV", Kind::Double, &MAX_SCALE_DIV, 1000, true},
    {"ampt", "MIN_ATT", Kind::Int32, &MIN_ATT, 0, false},
    {"ampt", "MIN_REFLEVEL_DBM", Kind::Int32, &MIN_REFLEVEL_DBM, -80, false},
    {"ampt", "MIN_REFOFFSET", Kind::Double, &MIN_REFOFFSET, -120, false},
    {"ampt", "MIN_SCALE_DIV", Kind::Double, &MIN_SCALE_DIV, 0.01, true},
    {"ampt", "RF_LIMIT_LEVEL", Kind::Int32, &RF_LIMIT_LEVEL, 10, false},
    {"ampt", "MIN_POWER", Kind::Double, &MIN_POWER, -200, false},
    {"trace", "MARKER_SIZE", Kind::UInt32, &MARKER_SIZE, 8, true},
    {"trace", "MAX_AVERGE_COUNT", Kind::UInt32, &MAX_AVERGE_COUNT, 1000, true},
    {"trace", "TRACE_SIZE", Kind::UInt32, &TRACE_SIZE, 5, true},
    {"trace", "EMI_TRACE_SIZE", Kind::Int32, &EMI_TRACE_SIZE, 3, true},
    {"measure", "MAX_ADJ_SIZE", Kind::UInt32, &MAX_ADJ_SIZE, 3, true},
    {"measure", "MAX_NDB", Kind::Double, &MAX_NDB, 60, false},
    {"measure", "MAX_OBW_PERCENT", Kind::Double, &MAX_OBW_PERCENT, 99.9, false},
    {"measure", "MIN_ADJ_SIZE", Kind::UInt32, &MIN_ADJ_SIZE, 1, false},
    {"measure", "MIN_NDB", Kind::Double, &MIN_NDB, 1, false},
    {"measure", "MIN_OBW_PERCENT", Kind::Double, &MIN_OBW_PERCENT, 0.01, false},
    {"autotune", "TUNE_BD1_START_FREQ", Kind::Double, &TUNE_BD1_START_FREQ, 3e5, false},
    {"autotune", "TUNE_BD2_SPAN", Kind::Double, &TUNE_BD2_SPAN, 1e8, false},
    {"autotune", "TUNE_BD2_START", Kind::Double, &TUNE_BD2_START, 5e6, false},
    {"autotune", "TUNE_MIN_POWER", Kind::Double, &TUNE_MIN_POWER, -80, false},
    {"autotune", "TUNE_SPAN_VIEW", Kind::Double, &TUNE_SPAN_VIEW, 1e6, false},
    {"triger", "MAX_VIDEO_TRIG_POWER", Kind::Double, &MAX_VIDEO_TRIG_POWER, 60, false},
    {"triger", "MIN_VIDEO_TRIG_POWER", Kind::Double, &MIN_VIDEO_TRIG_POWER, -240, false},
    {"demod", "DEMOD_SWEEP_POINT", Kind::DecimalUInt16, &DEMOD_SWEEP_POINT, 2048, true},
    {"demod", "MAX_DEMOD_CIC", Kind::UInt64As32, &MAX_DEMOD_CIC, 6000, true},
    {"demod", "MAX_DEMOD_FM_EVIATION", Kind::Double, &MAX_DEMOD_FM_EVIATION, 1e6, false},
    {"demod", "MAX_DEMOD_SOUND_DAC", Kind::DecimalUInt16, &MAX_DEMOD_SOUND_DAC, 1023, false},
    {"demod", "MIN_DEMOD_CIC", Kind::UInt64, &MIN_DEMOD_CIC, 10, true},
    {"demod", "MIN_DEMOD_FREQ", Kind::Double, &MIN_DEMOD_FREQ, 10000, false},
};

// saveDeviceConfigValue writes doubles, so an integer key written back by the
// probe reads "1e+07": taken when it is a whole number in the key's range.
bool convertWrittenDouble(const QVariant &raw, double low, double high, double &value)
{
    bool ok = false;
    const double d = raw.toDouble(&ok);
    // The floor test rejects fractions and also NaN, which never equals itself; infinity fails the
    // range test. For a UInt32 key "1e+07" becomes 10000000, while "2.5" and "-1" are refused.
    if (!ok || d != std::floor(d) || d < low || d > high)
        return false;
    value = d;
    return true;
}

// Converts the stored text; false when it is not a number of the key's type.
bool convert(const QVariant &raw, Kind kind, double &value)
{
    bool ok = false;
    switch (kind) {
    case Kind::Double:
        value = raw.toDouble(&ok);
        ok = ok && std::isfinite(value);
        break;
    case Kind::Int32:
        value = raw.toInt(&ok);
        if (!ok)
            ok = convertWrittenDouble(raw, INT_MIN, INT_MAX, value);
        break;
    case Kind::UInt32:
    case Kind::UInt64As32:
        value = raw.toUInt(&ok);
        if (!ok)
            ok = convertWrittenDouble(raw, 0, UINT_MAX, value);
        break;
    case Kind::UInt64:
        // May be rounded beyond 2^53, which does not matter for the test against zero in
        // readKey(); store() goes back to the text for the exact value.
        value = double(raw.toULongLong(&ok));
        // Whole numbers up to 2^53 survive the trip through a double exactly.
        if (!ok)
            ok = convertWrittenDouble(raw, 0, 9007199254740992.0, value);
        break;
    case Kind::DecimalInt16:
        // QVariant has no 16-bit conversion, hence the detour through the text. Exponent forms are
        // not taken here, and 40000 fails because a qint16 ends at 32767.
        value = raw.toString().toShort(&ok, 10);
        break;
    case Kind::DecimalUInt16:
        value = raw.toString().toUShort(&ok, 10);
        break;
    }
    return ok;
}

void store(const IniKey &entry, const QVariant &raw, double value)
{
    switch (entry.kind) {
    case Kind::Double:
        *static_cast<double *>(entry.target) = value;
        break;
    case Kind::Int32:
        *static_cast<qint32 *>(entry.target) = qint32(value);
        break;
    case Kind::UInt32:
        *static_cast<quint32 *>(entry.target) = quint32(value);
        break;
    case Kind::UInt64As32:
        *static_cast<quint64 *>(entry.target) = quint64(value);
        break;
    // Through the text, so that values beyond 2^53 stay exact.
    case Kind::UInt64: {
        // 9007199254740993 would come back from a double as 9007199254740992. For "1e+07", and for
        // a fallback, which arrives with an invalid raw, the plain conversion fails and the double
        // is used.
        bool plain = false;
        const quint64 exact = raw.toULongLong(&plain);
        *static_cast<quint64 *>(entry.target) = plain ? exact : quint64(value);
        break;
    }
    case Kind::DecimalInt16:
        *static_cast<qint16 *>(entry.target) = qint16(value);
        break;
    case Kind::DecimalUInt16:
        *static_cast<quint16 *>(entry.target) = quint16(value);
        break;
    }
}

void readKey(QSettings &ini, const IniKey &entry)
{
    const QVariant raw = ini.value(QString::fromLatin1(entry.key));
    // A missing key falls back silently; only a key that is present but unusable is logged.
    if (!raw.isValid()) {
        store(entry, QVariant(), entry.fallback);
        return;
    }
    double value = 0;
    if (!convert(raw, entry.kind, value) || (entry.mustBePositive && value <= 0)) {
        // A zero here would end up as a divisor or an empty range later on.
        qWarning() << "[DeviceConfig] bad value:" << entry.group << entry.key << raw.toString()
                   << "using" << entry.fallback;
        store(entry, QVariant(), entry.fallback);
        return;
    }
    store(entry, raw, value);
}

// keyLabel is the element key with its colon, written unquoted to the log.
QVector<double> readList(QSettings &ini, const QString &array, const QString &key,
                         const char *logText, const char *keyLabel)
{
    QVector<double> list;
    // Gives 0 for an array that is not in the file, and so an empty list. Indexes here start at 0,
    // while the file numbers its elements from 1: index 0 with the key "freq" reads "1\freq".
    const int size = ini.beginReadArray(array);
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
    const int size = ini.beginReadArray(array);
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
    const int size = ini.beginReadArray("VBW");
    for (int i = 0; i < size; ++i) {
        ini.setArrayIndex(i);
        VbwEntry entry;
        entry.vbw = ini.value("vbw", 0).toULongLong();
        // Read as hexadecimal, unlike the other numbers: the text "0400" becomes 1024.
        entry.cvc = ini.value("cvc", "0").toString().toUShort(nullptr, 16);
        // The log shows cvc moved to the upper half of a 32-bit word and read as signed: 1024
        // prints as 67108864, hexadecimal 8000 as -2147483648. The table keeps the unshifted
        // value.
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
    // QSettings reports no error for a missing file, so without these checks every key would
    // silently fall back and overwrite the present values. Its status covers a file that is there
    // but does not parse.
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable() ||
        ini.status() != QSettings::NoError) {
        qWarning() << "[DeviceConfig] load fail:" << path;
        return false;
    }
    return true;
}

} // namespace

DeviceConfig::DeviceConfig() : DeviceConfig(defaultConfigDir()) {}

// The result of load() is not kept: a failure shows in the log only, and the object is built all
// the same.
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
    // When this fails, the values just taken from "device.ini" stay in force, so false does not
    // mean that nothing changed.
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
    for (const IniKey &entry : iniKeys) {
        // Rows of one group stand together in iniKeys, so the group is switched only where the
        // name changes. The empty start value means that no group is open yet.
        if (group != QLatin1String(entry.group)) {
            if (!group.isEmpty())
                ini.endGroup();
            // MAXSPAN has no key of its own and follows MAXFREQ. It is set on leaving freq, so
            // another group has to come after freq in the table.
            if (group == QLatin1String("freq"))
                MAXSPAN = MAXFREQ;
            group = QLatin1String(entry.group);
            ini.beginGroup(group);
        }
        readKey(ini, entry);
    }
    // Closes the last group; otherwise the arrays below would be looked up inside demod.
    ini.endGroup();
    FREQ_COUNT_GREA =
        readList(ini, "FREQ_COUNT_GREA", "freq", "[DeviceConfig] load FREQ_COUNT_GREA:", "freq:");
    EMI_RBWSTEP_GREA = readList(ini, "EMI_RBWSTEP_GREA", "rbwStep",
                                "[DeviceConfig] load EMI_RBWSTEP_GREA:", "rbwStep:");
    return true;
}

// Each table is replaced whole, built-in entries included: an array that the file lacks leaves its
// table empty.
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
    // QSettings would create a missing file, and one holding a single key would then pass
    // openIni() and turn the other keys into fallbacks.
    if (!QFileInfo::exists(iniPath)) {
        qWarning() << "[DeviceConfig] load fail:" << iniPath;
        return false;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setValue(group + "/" + key, value);
    // Forces the write now, so that status() below already knows whether it succeeded.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        qWarning() << "[DeviceConfig] save fail:" << iniPath << group << key;
        return false;
    }
    // Only the file has received the value: the variable in DeviceLimits is not set here, and the
    // grid follows MAXFREQ as it stands in memory.
    rebuildLogGridFrequencies();
    return true;
}
