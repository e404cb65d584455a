/*
 * Converts amplitudes between dBm, the common stored form, and the display units, and reads and
 * writes them as text. Output runs from toUnit through valueText to toString. Input runs through
 * fromString or the stricter parseFullText, and both end in toDbm and setValue. One table of unit
 * names serves both directions, and the arithmetic operators work on the dBm numbers, not on the
 * powers behind them.
 */
#include "core/values/amptvariant.h"

#include "core/util/texthelpers.h"
#include "core/values/unittext.h"

#include <QRegularExpression>
#include <QVector>

#include <cmath>

namespace {

// A name's index is its Unit value, so the order here must follow the enum. Lookups by name return
// the index as the unit key.
const QVector<QString> &amptUnitNames()
{
    // The µ is the micro sign U+00B5.
    static const QVector<QString> names = {
        QStringLiteral("dBm"),    QStringLiteral("dB\u00B5W"),   QStringLiteral("dB\u00B5A"),
        QStringLiteral("dBmV"),   QStringLiteral("dB\u00B5V"),   QStringLiteral("W"),
        QStringLiteral("V"),      QStringLiteral("dBc/Hz"),      QStringLiteral("dBc"),
        QStringLiteral("dBm/Hz"), QStringLiteral("dB\u00B5V/m"), QStringLiteral("dB\u00B5A/m"),
        QStringLiteral("dBpT"),
    };
    return names;
}

// Pairs each name with its key, in key order. A search for the first name that starts with the
// typed letters therefore meets dBm before the other decibel units.
const QVector<UnitText::Unit> &amptUnitWalk()
{
    static const QVector<UnitText::Unit> walk = [] {
        QVector<UnitText::Unit> w;
        for (int k = 0; k < AmptVariant::unitCount; ++k)
            w.append({k, amptUnitNames().at(k)});
        return w;
    }();
    return walk;
}

// Offsets in dB between dBm and the logarithmic units.
double logOffset(int unit)
{
    switch (unit) {
    case AmptVariant::DbuW:
        return 30;
    case AmptVariant::DbuA:
        return 73;
    case AmptVariant::DbmV:
        return 47;
    case AmptVariant::DbuV:
        return 107;
    case AmptVariant::DbuVm:
        return 77.22;
    case AmptVariant::DbuAm:
        return 25.72;
    case AmptVariant::DbpT:
        return 79.22;
    // dBm and the relative and per-hertz units have no offset, so their numbers pass unchanged.
    // Watt and Volt do not get here: both conversions handle them first.
    default:
        return 0;
    }
}

// Lowest level that watts and volts are converted to: 1e-23 W, or about 2.2e-11 V. It keeps zero
// and negative inputs away from the logarithm.
constexpr double floorDbm = -200.0;

double wattsOf(double dbm)
{
    // The power of ten is in milliwatts: 0 dBm is 1 mW, or 0.001 W.
    return std::pow(10.0, 0.1 * dbm) / 1000.0;
}
double voltsOf(double dbm)
{
    // U² = P * R in millivolts: 1 mW on 50 ohm is 50000 mV², whose root is about 223.6 mV, so 0
    // dBm gives 0.2236 V.
    return std::sqrt(std::pow(10.0, 0.1 * dbm) * 50000.0) / 1000.0;
}

// Two different characters that look alike. Both have the same upper-case form, so texts holding
// either one match once they pass through toUpper().
const QChar microSign(0x00B5);
const QChar greekMu(0x03BC);

} // namespace

AmptVariant::AmptVariant() : StringNumVariant() {}

AmptVariant::AmptVariant(double value, int unit) : StringNumVariant(toDbm(value, unit)) {}

AmptVariant::AmptVariant(const AmptVariant &other) : StringNumVariant(other.toDouble()) {}

AmptVariant::AmptVariant(const QString &text) : StringNumVariant()
{
    // The result is dropped: an unreadable text leaves the default-constructed value. The
    // constructor with ok reports that case.
    fromString(text, Dbm);
}

AmptVariant::AmptVariant(const QString &text, bool *ok) : StringNumVariant()
{
    parseFullText(text, ok);
}

AmptVariant &AmptVariant::operator=(const AmptVariant &other)
{
    setValue(other.toDouble());
    return *this;
}

// Inverse of toUnit for levels from the floor up. An input of 0 W or 0 V comes out as -200 dBm.
double AmptVariant::toDbm(double value, int unit)
{
    switch (unit) {
    case Watt:
        return 10.0 * std::log10(std::max(value, wattsOf(floorDbm)) * 1000.0);
    case Volt: {
        const double mv = std::max(value, voltsOf(floorDbm)) * 1000.0;
        // mv² * 0.001 / 50 is the power in milliwatts: 1 V gives 1e6 * 0.001 / 50 = 20 mW, about
        // 13 dBm.
        return 10.0 * std::log10(mv * mv * 0.001 / 50.0);
    }
    default:
        return value - logOffset(unit);
    }
}

double AmptVariant::toUnit(int unit) const
{
    const double x = dbm();
    switch (unit) {
    case Watt:
        return wattsOf(x);
    case Volt:
        return voltsOf(x);
    default:
        return x + logOffset(unit);
    }
}

bool AmptVariant::isFieldStrengthUnit(int unit)
{
    // A range test, so it depends on these three units staying adjacent in the enum.
    return unit >= DbuVm && unit <= DbpT;
}

QString AmptVariant::unitName(int unit)
{
    // An unknown unit gets an empty name, and toString then writes the number without one.
    if (unit < 0 || unit >= unitCount)
        return QString();
    return amptUnitNames().at(unit);
}

// Falls back to dBm for empty, blank-containing and unknown texts, so the result does not tell a
// failed lookup from a real "dBm".
int AmptVariant::unitFromText(const QString &text)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    if (text.isEmpty() || text.contains(blank))
        return Dbm;
    // A micro sign lost on a 7-bit channel arrives as '?'.
    QString t = text;
    // The Greek letter matches the table's micro sign only through the upper-case comparison:
    // "dB?V" finds dBµV that way.
    t.replace(QLatin1Char('?'), greekMu);
    const QString upper = t.toUpper();
    for (int k = 0; k < unitCount; ++k) {
        const QString &name = amptUnitNames().at(k);
        if (name.toUpper() == upper || name == t)
            return k;
    }
    return Dbm;
}

QString AmptVariant::valueText(int unit, bool compact) const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const double v = toUnit(unit);
    // A level that is no number has no digits, and no prefix to pick.
    if (!std::isfinite(dbm()) || !std::isfinite(v))
        return noValueText();
    QString text;
    if (unit != Watt && unit != Volt) {
        QString number = QString::number(v, 'f', 2);
        if (compact)
            stripTrailingZeros(number);
        text = number + QLatin1Char(' ');
    } else {
        const double floor = unit == Watt ? wattsOf(floorDbm) : voltsOf(floorDbm);
        int q = 0;
        // Below the floor q stays 0, so the logarithm is not taken of zero and no prefix is
        // chosen.
        if (!(v < floor)) {
            const int n = static_cast<int>(std::floor(std::log10(v)));
            // From -24 to 26, q runs from -8 to 8, which are indexes 0 to 16 of the prefixes. A
            // value beyond that would index outside the text, so it is written in exponent form.
            if (n < -24 || n > 26)
                return QStringLiteral("%1").arg(QString::number(v, 'e', 0), 6);
            // Rounds down, not toward zero: 0.015 W has n = -2 and needs q = -1, which gives
            // "15.00 m".
            q = static_cast<int>(std::floor(n / 3.0));
        }
        const QChar prefix = UnitText::siPrefixes().at(q + UnitText::siNoPrefixIndex);
        const double m = v / std::pow(10.0, 3 * q);
        // The compact form joins the prefix to the number ("1.5m"), and trimming drops a blank
        // prefix. The long form keeps one blank for the unit name that toString appends.
        if (compact)
            text = (UnitText::strippedZeros(QString::number(m, 'f', 1)) + prefix).trimmed();
        else
            text = QStringLiteral("%1 %2").arg(QString::number(m, 'f', 2)).arg(prefix);
        // Only a blank prefix can leave two blanks; a number and one blank
        // need no pass (tables write thousands of these).
        text.replace(blanks, QStringLiteral(" "));
    }
    return text;
}

QString AmptVariant::noValueText()
{
    return QStringLiteral("--");
}

QString AmptVariant::toString(int unit) const
{
    // Tested here as well, so that no unit name follows the placeholder.
    if (!std::isfinite(dbm()))
        return noValueText();
    return valueText(unit, false) + unitName(unit);
}

QString AmptVariant::dbmText() const
{
    return QStringLiteral("%1 ").arg(QString::number(dbm(), 'f', 5)) + unitName(Dbm);
}

QString AmptVariant::dbmText(int decimals) const
{
    return QString::number(dbm(), 'f', decimals) + QStringLiteral("dBm");
}

// On failure the held value stays as it was.
bool AmptVariant::fromString(const QString &text, int defaultUnit)
{
    int key = 0;
    double number = 0;
    if (!UnitText::parseWithUnit(text, defaultUnit, amptUnitWalk(), UnitText::Match::StartsWith, &key,
                                 &number))
        return false;
    setValue(toDbm(number, key));
    return true;
}

// Stricter than fromString: the unit must be written in full, and a bare number is refused. The
// held value changes only when both unit and number are read.
void AmptVariant::parseFullText(const QString &text, bool *ok)
{
    // \w must take the µ of "dBµV" as a word character, as Unicode does.
    static const QRegularExpression decibelUnit(QStringLiteral("[dD]B\\w+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    bool read = false;
    const int numberLength = UnitText::leadingNumberLength(text);
    if (numberLength >= 0) {
        QString work = text;
        // Swaps one character for one, so numberLength, measured on the original text, still fits.
        // "10 dBuV" leaves "dBμV" as the unit.
        work.replace(QLatin1Char('u'), greekMu, Qt::CaseInsensitive);
        const QString unitText = work.mid(numberLength).trimmed();
        const QString unitUpper = unitText.toUpper();
        int key = -1;
        double scale = 1.0;
        if (unitText.contains(decibelUnit)) {
            for (int k = 0; k < unitCount && key < 0; ++k) {
                // The whole name is compared, so "dBm/Hz" is not taken for dBm.
                if (amptUnitNames().at(k).toUpper() == unitUpper)
                    key = k;
            }
        } else if (!unitText.isEmpty()) {
            const QString c = unitText.right(1);
            // Only "W" and "V" are one-character names, and the lookup is case-sensitive, so a
            // unit ending in "w" or "v" is refused.
            const int unitKey = amptUnitNames().indexOf(c);
            if (unitKey >= 0) {
                const QString &prefixes = UnitText::siPrefixes();
                for (int i = 0; i < prefixes.size(); ++i) {
                    // Trimming turns the blank prefix into the plain unit, so "W" matches at index
                    // 8 with scale 1. "1.5 mW" matches at 7: scale 0.001, thus 0.0015 W, about
                    // 1.76 dBm.
                    const QString candidate = (prefixes.at(i) + c).toUpper().trimmed();
                    // 'u' (and a typed µ) is micro, as in the W and V texts this type writes.
                    const bool micro = i == 6 && (unitUpper == QString(greekMu).toUpper() + c ||
                                                  unitUpper == QString(microSign).toUpper() + c);
                    if (candidate == unitUpper || micro) {
                        key = unitKey;
                        scale = std::pow(10.0, 3 * (i - UnitText::siNoPrefixIndex));
                        break;
                    }
                }
            }
        }
        if (key >= 0) {
            // A key was found, so unitText is not empty, and removing it leaves the number with
            // its blanks.
            QString rest = work;
            rest.remove(unitText);
            double number = 0;
            read = UnitText::toPlainNumber(rest.trimmed(), &number);
            if (read)
                setValue(toDbm(number * scale, key));
        }
    }
    // ok may be null when the caller does not need the outcome.
    if (ok)
        *ok = read;
}

// Adds the decibel numbers, so the right side acts as a gain: -10 plus 3 gives -7 dBm. An invalid
// operand on either side returns the left one unchanged.
AmptVariant AmptVariant::operator+(const StringNumVariant &other) const
{
    if (!isValid() || !other.isValid())
        return *this;
    return AmptVariant(toDouble() + other.toDouble(), Dbm);
}

AmptVariant AmptVariant::operator-(const StringNumVariant &other) const
{
    if (!isValid() || !other.isValid())
        return *this;
    return AmptVariant(toDouble() - other.toDouble(), Dbm);
}

AmptVariant AmptVariant::operator*(const StringNumVariant &other) const
{
    if (!isValid() || !other.isValid())
        return *this;
    return AmptVariant(toDouble() * other.toDouble(), Dbm);
}

AmptVariant AmptVariant::operator/(const StringNumVariant &other) const
{
    return AmptVariant(toDouble() / other.toDouble(), Dbm);
}

// Tests each number followed by a word with fromString and goes on to the next when it is refused,
// so an earlier number with a foreign word does not end the search. Without a hit, out is left
// alone.
bool extractAmplitudeText(const QString &text, QString &out)
{
    static const QRegularExpression candidate(UnitText::numberPattern() + QStringLiteral("\\w+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QRegularExpressionMatchIterator it = candidate.globalMatch(text);
    while (it.hasNext()) {
        const QString found = it.next().captured(0);
        AmptVariant probe;
        if (probe.fromString(found, AmptVariant::Dbm)) {
            out = found.trimmed().replace(blanks, QStringLiteral(" "));
            return true;
        }
    }
    return false;
}
