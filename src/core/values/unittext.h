#pragma once

#include <QRegularExpression>
#include <QString>
#include <QVariant>
#include <QVector>

// Text rules shared by the value types with units: the number pattern, the SI
// prefix letters, the decibel unit and the unit-suffix match. Numbers are read
// as QString::toDouble reads them and printed by QString::number, which ignore
// the process locale, so "1.5 GHz" reads and prints the same everywhere. The
// common texts are read by QuickNumberReader, without allocating, to the same
// result.
class UnitText
{
public:
    // One unit of a family: its key and its display name. The upper-cased
    // name is made once, as every typed text is tested against it.
    struct Unit
    {
        Unit(int key, const QString &name) : key(key), name(name), upperName(name.toUpper()) {}

        int key;
        QString name;
        QString upperName;
    };

    // How the letters of a text are tested against an upper-cased unit name.
    enum class Match
    {
        StartsWith, // the name equals the letters or starts with them
        Contains    // the name holds the letters anywhere
    };

    // "\s*-?\d+\.?\d*([Ee][+-]?\d+)?\s*": a leading number with its blanks.
    static const QString &numberPattern();
    // Length of the number pattern's match at the very start of text, or -1.
    static int leadingNumberLength(const QString &text);

    // "yzafpnum kMGTPEZY": index i stands for 10^(3*(i-8)); index 8 is a blank.
    static const QString &siPrefixes();
    static constexpr int siNoPrefixIndex = 8;

    static const QString &decibelUnit();

    // Reads the whole text as a finite number; blanks around it are allowed.
    static bool toPlainNumber(const QString &text, double *number);

    // The text with stripTrailingZeros applied: "2.500" -> "2.5".
    static QString strippedZeros(QString text);

    // A value in fixed notation with -exponent decimals, as command arguments
    // carry it; empty when the value is no number.
    static QString decimalText(const QVariant &value, int exponent, bool trimZeros);

    // The number of a text written with a unit suffix. The units are tried in
    // the given order; the first whose upper-cased name passes the test against
    // the upper-cased letters of the text is taken, those letters are removed
    // and the rest is read as a number. Plain numbers are the caller's business.
    static bool parseUnitSuffix(const QString &text, const QVector<Unit> &walk, Match match,
                                int *key, double *number);

    // The walk of a unit family whose keys are the indices of names, largest
    // first: a written unit that several names start with takes the largest.
    static QVector<Unit> largestFirst(const QVector<QString> &names);
    // names[unit], or an empty text for a key outside the family.
    static QString nameAt(const QVector<QString> &names, int unit);

    // The largest unit from largestUnit down to 1 whose scale the magnitude
    // reaches, else unit 0; scale gives a unit's size in the held unit.
    static int unitForMagnitude(double magnitude, int largestUnit, double (*scale)(int));

    // A plain number is taken in defaultUnit; a number followed by one of
    // walk's names (tested as match says) in that unit. Gives the number and
    // its unit key; empty or unreadable text gives false.
    static bool parseWithUnit(const QString &text, int defaultUnit, const QVector<Unit> &walk,
                              Match match, int *unit, double *number);

    // 1000 to the power of unit: the scale of a unit key that counts thousands.
    static double thousandsFactor(int unit);

    // A plain number scaled by defaultUnit, or a number followed by one of
    // walk's names (matched as StartsWith) scaled by that unit; unit keys
    // count powers of 1000. Empty or unreadable text gives false.
    static bool parseThousandsScaled(const QString &text, int defaultUnit,
                                     const QVector<Unit> &walk, double *value);
};
