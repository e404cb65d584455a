#include "ui/panels/analysis/panelbinding.h"

#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"

#include <QRegularExpression>

QString numberPart(const QString &text)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    return text.split(blank).first();
}

QString levelText(const AmptVariant &level, int unit)
{
    const QString text = level.toString(unit);
    if (unit == AmptVariant::Watt || unit == AmptVariant::Volt)
        return text;
    return numberPart(text);
}

QString frequencyText(const QVariant &hz)
{
    bool ok = false;
    const double value = hz.toDouble(&ok);
    return ok ? FreqVariant(value, FreqVariant::Hz).toString(true, 0) : QString();
}

QString positionText(double x, bool zeroSpan)
{
    constexpr int timeDecimals = 6;
    if (zeroSpan)
        return TimeVariant(x, TimeVariant::Ns).toString(timeDecimals);
    return frequencyText(x);
}
