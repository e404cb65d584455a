/*
 * Turns values into the texts of the EMI panels.
 */
#include "ui/panels/emi/emipanelbinding.h"

#include "core/values/freqvariant.h"

#include <QRegularExpression>

QString emiNumberPart(const QString &text)
{
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    // Text without whitespace comes back whole; text that begins with it gives an empty string.
    return text.section(blank, 0, 0);
}

QString emiFrequencyText(const QVariant &hz)
{
    return FreqVariant(hz.toDouble(), FreqVariant::Hz).toString(true, 0);
}
