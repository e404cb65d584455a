/*
 * Collapses tabs and runs of blanks to single spaces first, then chooses the pair by the number of
 * words.
 */
#include "ui/widgets/splitvalueunit.h"

#include <QStringList>

QPair<QString, QString> splitValueUnit(const QString &text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    switch (parts.size()) {
    case 0:
        return {};
    case 1:
        return {parts.first(), QString()};
    default:
        return {parts.at(parts.size() - 2), parts.last()};
    }
}
