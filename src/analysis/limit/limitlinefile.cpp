#include "analysis/limit/limitlinefile.h"

#include "analysis/limit/limitmarkerbase.h"
#include "core/values/amptvariant.h"

#include <QSettings>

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
    if (group.isEmpty() || points.isEmpty())
        return false;
    settings.beginGroup(group);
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
                                              QVector<LimitPoint> &points, bool *more)
{
    points.clear();
    if (more)
        *more = false;
    settings.beginGroup(group);
    const QString units =
        settings.value(QStringLiteral("Units"), QStringLiteral("dB\u00B5V")).toString();
    for (int i = 1;; ++i) {
        const QString freqText = settings.value(freqKey(i)).toString();
        if (freqText.isEmpty())
            break;
        if (i > maxPoints) {
            if (more)
                *more = true;
            break;
        }
        double frequency = 0.0;
        double level = 0.0;
        if (!readFrequency(freqText, frequency)
            || !readLevel(settings.value(levelKey(i)).toString(), units, level)) {
            settings.endGroup();
            points.clear();
            return ReadResult::Malformed;
        }
        points.append(LimitMarkerBase::makePoint(frequency, level));
    }
    settings.endGroup();
    return ReadResult::Read;
}

bool LimitLineFile::readFrequency(const QString &text, double &value)
{
    const QString trimmed = text.trimmed();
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
    return QString::number(std::round(value), 'f', 0);
}
