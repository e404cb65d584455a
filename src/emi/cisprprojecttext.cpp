/*
 * Reads single settings values as text, numbers or hertz, reporting failure by return value or
 * fallback instead of letting a malformed entry pass as zero.
 */
#include "emi/cisprprojecttext.h"

#include "model/settings/settingnotice.h"

#include <QSettings>
#include <QStringList>
#include <cmath>

namespace CisprProjectText {

QString text(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool readNumber(const QString &text, double &value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool readFrequency(const QString &text, double &value)
{
    QString digits = text;
    // All full stops go, so "30.000.000" gives 30000000, and "9.5" gives 95.
    digits.remove(QLatin1Char('.'));
    return readNumber(digits, value);
}

double numberOr(const QSettings &settings, const QString &key, double fallback)
{
    double value = fallback;
    return readNumber(text(settings, key), value) ? value : fallback;
}

void reportReadFailure(const QString &name, const QString &reason)
{
    SettingNotice::show(QStringLiteral("%1 read faild!(%2)").arg(name, reason));
}

} // namespace CisprProjectText
