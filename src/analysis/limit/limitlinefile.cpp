/*
 * Stores a limit line as one QSettings group and reads it back: a Units entry plus FreqN and LevN
 * pairs numbered from 1. Writing converts the levels from dBm to the chosen unit. Reading first
 * judges the key names alone, then parses and range-checks each pair and sorts the points by
 * frequency. A read is all or nothing: the first bad point ends it, the output is left empty and
 * the result tells why.
 */
#include "analysis/limit/limitlinefile.h"

#include "analysis/limit/limitmarkerbase.h"
#include "core/device/devicelimits.h"
#include "core/plot/limitlevel.h"
#include "core/values/amptvariant.h"
#include "model/settings/devicereplyrange.h"

#include <QSettings>

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QString freqKey(int i)
{
    return QStringLiteral("Freq%1").arg(i);
}

QString levelKey(int i)
{
    return QStringLiteral("Lev%1").arg(i);
}

// A value QSettings split at commas comes back joined, so that it fails to
// read as a number instead of reading as nothing.
QString keyText(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// The index of a key "<prefix><n>" with n a decimal number from 1 on
// written without leading zeros; 0 for any other key.
qint64 pointIndex(const QString &key, QLatin1String prefix)
{
    if (!key.startsWith(prefix) || key.size() == prefix.size() ||
        key.at(prefix.size()) == QLatin1Char('0'))
        return 0;
    bool ok = false;
    const qint64 index = key.midRef(prefix.size()).toLongLong(&ok);
    // toLongLong also takes forms such as "+5"; comparing with the number written back turns
    // "Freq+5" away, so no two spellings count as one point.
    return ok && index > 0 && QString::number(index) == key.midRef(prefix.size()) ? index : 0;
}

struct PointKeys
{
    int count = 0;
    LimitLineFile::ReadResult result = LimitLineFile::ReadResult::Read;
};

// How many points the keys of a group hold, judged from the keys alone: the
// points must be numbered 1..n without a gap, each with its level, and n may
// not exceed a line's points.
PointKeys pointKeys(const QStringList &keys)
{
    // Key names are unique, so a count equal to the largest index proves there is no gap: Freq1
    // and Freq3 give 2 against 3, which is malformed. A group without points gives 0 for both and
    // passes with count 0.
    qint64 freqs = 0;
    qint64 lastFreq = 0;
    qint64 lastLevel = 0;
    for (const QString &key : keys) {
        if (const qint64 i = pointIndex(key, QLatin1String("Freq"))) {
            ++freqs;
            lastFreq = std::max(lastFreq, i);
        } else if (const qint64 i = pointIndex(key, QLatin1String("Lev"))) {
            lastLevel = std::max(lastLevel, i);
        }
    }
    PointKeys judged;
    // A missing level below the last one, such as Lev2 between Lev1 and Lev3, is not noticed here;
    // its empty text fails later in readLevel.
    if (lastFreq > LimitLineFile::maxPoints || lastLevel > LimitLineFile::maxPoints)
        judged.result = LimitLineFile::ReadResult::TooMany;
    else if (freqs != lastFreq || lastLevel > lastFreq)
        judged.result = LimitLineFile::ReadResult::Malformed;
    else
        judged.count = int(lastFreq);
    return judged;
}

bool readNumber(const QString &text, double &value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace

bool LimitLineFile::readLevel(const QString &text, const QString &units, double &dbm)
{
    // Without this test the unit name alone would go to the parser below.
    if (text.trimmed().isEmpty())
        return false;
    bool ok = false;
    const AmptVariant level(text.trimmed() + units, &ok);
    if (!ok)
        return false;
    const double v = level.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    dbm = v;
    return true;
}

bool LimitLineFile::write(QSettings &settings, const QString &group,
                          const QVector<LimitPoint> &points, int amptUnit)
{
    // With an empty group name, the remove below would clear every key at the settings' current
    // level.
    if (group.isEmpty() || points.isEmpty())
        return false;
    settings.beginGroup(group);
    // An empty key removes the whole group. Otherwise, saving 3 points over 5 would leave Freq4
    // and Freq5 to be read back as part of the line.
    settings.remove(QString());
    settings.setValue(QStringLiteral("Units"), AmptVariant::unitName(amptUnit));
    for (int i = 0; i < points.size(); ++i) {
        const LimitPoint &p = points.at(i);
        settings.setValue(freqKey(i + 1), frequencyText(p.frequency));
        settings.setValue(levelKey(i + 1), AmptVariant(p.level, AmptVariant::Dbm).toUnit(amptUnit));
    }
    settings.endGroup();
    return true;
}

LimitLineFile::ReadResult LimitLineFile::read(QSettings &settings, const QString &group,
                                              QVector<LimitPoint> &points, bool stopsGroupDigits)
{
    points.clear();
    settings.beginGroup(group);
    const PointKeys keys = pointKeys(settings.childKeys());
    ReadResult result = keys.result;
    const QString units =
        settings.value(QStringLiteral("Units"), QStringLiteral("dB\u00B5V")).toString();
    for (int i = 1; result == ReadResult::Read && i <= keys.count; ++i) {
        double frequency = 0.0;
        double level = 0.0;
        QString freqText = keyText(settings, freqKey(i));
        // Here "1500.5" becomes 15005, so the flag suits only texts whose stops are separators.
        // Levels keep their decimal point.
        if (stopsGroupDigits)
            freqText.remove(QLatin1Char('.'));
        if (!readFrequency(freqText, frequency) ||
            !readLevel(keyText(settings, levelKey(i)), units, level))
            result = ReadResult::Malformed;
        else if (!frequencyInRange(frequency) || !levelInRange(level))
            result = ReadResult::OutOfRange;
        else
            points.append(LimitMarkerBase::makePoint(frequency, level));
    }
    // Failures only set the result instead of returning, so that every beginGroup meets its
    // endGroup.
    settings.endGroup();
    if (result != ReadResult::Read)
        points.clear();
    // Points of equal frequency keep their numbered order, which preserves a vertical step in the
    // line.
    std::stable_sort(points.begin(), points.end(), lessByFrequency);
    return result;
}

QString LimitLineFile::reasonText(ReadResult result)
{
    switch (result) {
    case ReadResult::Read:
        break;
    case ReadResult::Malformed:
        return QStringLiteral("Mark point error");
    case ReadResult::TooMany:
        return QStringLiteral("More than %1 points").arg(maxPoints);
    case ReadResult::OutOfRange:
        return QStringLiteral("Point out of range");
    }
    return QString();
}

bool LimitLineFile::frequencyInRange(double value)
{
    return value >= 0.0 && value <= topPosition();
}

double LimitLineFile::topPosition()
{
    // A zero-span line holds times in ns, which may reach beyond the top
    // frequency; both start at 0.
    return std::max(DeviceLimits::MAXFREQ, DeviceLimits::MAX_SWEEP_TIME);
}

bool LimitLineFile::levelInRange(double dbm)
{
    return DeviceReplyRange::isMeasurableLevel(dbm);
}

bool LimitLineFile::readFrequency(const QString &text, double &value)
{
    const QString trimmed = text.trimmed();
    // The plain reading wins: "1.000" is 1, while "1.000.000" is no number and becomes 1000000
    // once its stops are removed.
    if (readNumber(trimmed, value))
        return true;
    if (!trimmed.contains(QLatin1Char('.')))
        return false;
    QString grouped = trimmed;
    grouped.remove(QLatin1Char('.'));
    return readNumber(grouped, value);
}

QString LimitLineFile::frequencyText(double value)
{
    // Fixed notation without decimals writes 1e9 as "1000000000", with no exponent or stop, so it
    // reads back the same whether or not stops are stripped.
    return QString::number(std::round(value), 'f', 0);
}
