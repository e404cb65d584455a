/*
 * Converts between SCPI parameter texts and values, and compares keywords with mnemonics. Numbers
 * are read by a pattern that separates digits from suffix, and the suffix is then looked up whole
 * in a table of factors. The parsing functions return false for text they cannot read and leave
 * the caller's variable as it was, so a default set beforehand survives.
 */
#include "scpivalue.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Multipliers of the unit suffixes. SCPI reads "M" as milli; mega is "MA",
// except in front of Hz where "MHZ" means megahertz.
double suffixFactor(const QString &suffixUpper, bool *known)
{
    struct Entry
    {
        const char *suffix;
        double factor;
    };
    // Whole suffixes are listed, not prefix and unit apart, and the empty one serves plain
    // numbers. Level units have the factor 1: the unit is accepted but nothing is converted
    // between dBm and dBuV.
    static const Entry table[] = {
        {"", 1.0},    {"HZ", 1.0},   {"KHZ", 1e3},  {"MHZ", 1e6},  {"GHZ", 1e9},  {"THZ", 1e12},
        {"S", 1.0},   {"MS", 1e-3},  {"US", 1e-6},  {"NS", 1e-9},  {"KS", 1e3},   {"DB", 1.0},
        {"DBM", 1.0}, {"DBMV", 1.0}, {"DBUV", 1.0}, {"DBUA", 1.0}, {"DBPW", 1.0}, {"DBUVM", 1.0},
        {"V", 1.0},   {"MV", 1e-3},  {"UV", 1e-6},  {"W", 1.0},    {"MW", 1e-3},  {"UW", 1e-6},
        {"PCT", 1.0}, {"K", 1e3},    {"M", 1e-3},   {"MA", 1e6},   {"G", 1e9},    {"U", 1e-6},
        {"N", 1e-9},  {"P", 1e-12},  {"T", 1e12},
    };
    for (const Entry &e : table) {
        if (suffixUpper == QLatin1String(e.suffix)) {
            *known = true;
            return e.factor;
        }
    }
    *known = false;
    return 1.0;
}

} // namespace

bool ScpiValue::parseNumber(const QString &text, double *value)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*([A-Za-z/]*)\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const double number = m.captured(1).toDouble(&ok);
    // Digits can match the pattern and still be out of range for a double, such as 1e999.
    if (!ok || !std::isfinite(number))
        return false;
    QString suffix = m.captured(2).toUpper();
    // "dBuV/m" becomes "DBUVM", the form the table holds.
    suffix.remove(QLatin1Char('/'));
    bool known = false;
    const double factor = suffixFactor(suffix, &known);
    if (!known)
        return false;
    *value = number * factor;
    return true;
}

bool ScpiValue::parseBool(const QString &text, bool *on)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("ON")) {
        *on = true;
        return true;
    }
    if (t == QLatin1String("OFF")) {
        *on = false;
        return true;
    }
    // Other texts are read as numbers and rounded to the nearest integer, so 0.4 is off and 0.5 is
    // on.
    double number = 0;
    if (!parseNumber(t, &number))
        return false;
    *on = std::lround(number) != 0;
    return true;
}

QString ScpiValue::formatNumber(double value)
{
    // Below 1e15 a whole value fits a qint64 exactly and needs no decimals.
    if (std::fabs(value) < 1e15 && value == std::floor(value))
        return QString::number(static_cast<qint64>(value));
    // Fixed notation with six decimals always has a point, so stripping zeros stops there: 2.5
    // goes from "2.500000" to "2.5". A value below the sixth decimal ends as "0".
    QString s = QString::number(value, 'f', 6);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Compared in place: every command is matched against the whole table, so a
// copy of the texts per comparison made the lookup the instrument's main work.
bool ScpiValue::keywordMatches(const QString &text, const QString &mnemonic)
{
    if (text.compare(mnemonic, Qt::CaseInsensitive) == 0)
        return true;
    // The short form is the part before the first lowercase letter: "FREQuency" accepts FREQ and
    // FREQUENCY in any case, but not FREQU.
    int shortLength = 0;
    while (shortLength < mnemonic.size() && !mnemonic.at(shortLength).isLower())
        ++shortLength;
    return shortLength > 0 && text.size() == shortLength &&
           QStringView(text).compare(QStringView(mnemonic).left(shortLength),
                                     Qt::CaseInsensitive) == 0;
}
