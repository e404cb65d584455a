/*
 * Holds the colour tables shared by the whole program, with their defaults, bounds-checked lookups
 * and the parsers for comma-separated lists. The tables are plain globals without a lock, and the
 * trace and mask lists start empty. The parsers return new lists and leave the tables alone.
 */
#include "core/style/usercolors.h"

#include <QStringList>
#include <algorithm>

QList<QColor> userTraceColors;
QList<QColor> userEmiTraceColors;
QColor userMarkerColor(Qt::white);
QColor userTraceFallbackColor(Qt::white);
QColor userPassColor(Qt::green);
QColor userFailColor(Qt::red);
QList<QColor> userMaskColors;
QVector<QColor> gradientColors;
QVector<double> gradientStops;
QVector<uchar> gradientAlphas;

namespace {

// The mask's colours without a style sheet: a translucent yellow channel,
// then red, green, blue, magenta and cyan offsets.
QList<QColor> defaultMaskColors()
{
    return {QColor(255, 255, 0, 200), QColor(Qt::red),     QColor(Qt::green),
            QColor(Qt::blue),         QColor(Qt::magenta), QColor(Qt::cyan)};
}

QStringList trimmedParts(const QString &text)
{
    // A part of blanks only survives the split and becomes empty here; the parsers then drop it as
    // invalid.
    QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &p : parts)
        p = p.trimmed();
    return parts;
}

} // namespace

void installDefaultTraceColors()
{
    // Only empty lists are filled, so colours set earlier survive this call.
    if (userTraceColors.isEmpty()) {
        userTraceColors = {QColor(Qt::yellow), QColor(Qt::magenta), QColor(Qt::cyan),
                           QColor(Qt::blue), QColor(Qt::green)};
    }
    if (userEmiTraceColors.isEmpty())
        userEmiTraceColors = {QColor(Qt::yellow), QColor(Qt::magenta), QColor(Qt::cyan)};
    if (userMaskColors.isEmpty())
        userMaskColors = defaultMaskColors();
}

void installDefaultGradient()
{
    // Unlike the trace defaults, this overwrites what is there. The three lists go by the same
    // index, and the stops must rise, because the colour maps search them in order and divide by
    // their differences. A position of 0.2 lies between stops 0.1 and 0.3, halfway from red to
    // yellow.
    gradientColors = {QColor(Qt::darkRed), QColor(Qt::red),  QColor(Qt::yellow),  QColor(Qt::green),
                      QColor(Qt::cyan),    QColor(Qt::blue), QColor(Qt::darkBlue)};
    gradientStops = {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 1.0};
    gradientAlphas = {255, 220, 190, 160, 130, 100, 70};
}

QColor traceColor(int index)
{
    if (index >= 0 && index < userTraceColors.size())
        return userTraceColors.at(index);
    // applyDarkStyle makes this white and applyLightStyle black, so a trace without a colour of
    // its own follows the style.
    return userTraceFallbackColor;
}

void setTraceColor(int index, const QColor &colour)
{
    if (index >= 0 && index < userTraceColors.size())
        userTraceColors[index] = colour;
}

QColor maskColor(int index)
{
    if (index >= 0 && index < userMaskColors.size())
        return userMaskColors.at(index);
    // A short user list is completed by position: with two user colours, index 2 gives the default
    // green.
    static const QList<QColor> defaults = defaultMaskColors();
    if (index >= 0 && index < defaults.size())
        return defaults.at(index);
    return userTraceFallbackColor;
}

QList<QColor> parseColorList(const QString &text)
{
    QList<QColor> colours;
    for (const QString &part : trimmedParts(text)) {
        QColor c;
        c.setNamedColor(part);
        // Dropping a bad name moves later colours forward: in "red,bogus,blue" blue lands at index
        // 1.
        if (c.isValid())
            colours.append(c);
    }
    return colours;
}

QList<double> parseNumberList(const QString &text)
{
    QList<double> numbers;
    for (const QString &part : trimmedParts(text)) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (ok)
            numbers.append(v);
    }
    return numbers;
}

QList<uchar> parseByteList(const QString &text)
{
    QList<uchar> bytes;
    for (const QString &part : trimmedParts(text)) {
        bool ok = false;
        const int v = part.toInt(&ok, 10);
        // Limited before narrowing, so 300 becomes 255 and does not wrap to 44.
        if (ok)
            bytes.append(uchar(std::clamp(v, 0, 255)));
    }
    return bytes;
}
