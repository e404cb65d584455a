/*
 * Shortens or formats values for display.
 */
#include "ui/widgets/paneltexts.h"

#include "core/values/freqvariant.h"

#include <QRegularExpression>

QString numberPart(const QString &text)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    // Keeps what precedes the first blank: "5.0 MHz" gives "5.0", a leading blank an empty text.
    return text.section(blank, 0, 0);
}

QString frequencyText(const QVariant &hz)
{
    bool ok = false;
    const double value = hz.toDouble(&ok);
    return ok ? FreqVariant(value, FreqVariant::Hz).toString(true, 0) : QString();
}
