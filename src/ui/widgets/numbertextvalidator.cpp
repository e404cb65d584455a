#include "ui/widgets/numbertextvalidator.h"

namespace {

// Where the scan stands; the names say what the last character was.
enum class Scan {
    Start,        // nothing read
    LeadingBlank, // the one blank allowed before the sign
    Sign,
    Digit,        // in the integer part
    DigitBlank,   // a blank after an integer digit
    Point,
    Decimal,      // in the fractional part
    DecimalBlank, // a blank after a fractional digit
};

// The pattern's \d and \s without Unicode properties: ASCII only.
bool isDigit(ushort c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(ushort c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

NumberTextValidator::NumberTextValidator(QObject *parent) : QValidator(parent) {}

QValidator::State NumberTextValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    return accepts(input) ? Acceptable : Invalid;
}

bool NumberTextValidator::accepts(const QString &text)
{
    Scan state = Scan::Start;
    for (const QChar ch : text) {
        const ushort c = ch.unicode();
        const bool digit = isDigit(c);
        const bool blank = isBlank(c);
        switch (state) {
        case Scan::Start:
            if (blank) {
                state = Scan::LeadingBlank;
                continue;
            }
            Q_FALLTHROUGH();
        case Scan::LeadingBlank:
            if (c == '-') {
                state = Scan::Sign;
                continue;
            }
            Q_FALLTHROUGH();
        case Scan::Sign:
        case Scan::DigitBlank:
            // An integer blank is followed by a digit or the point, never another blank.
            if (digit)
                state = Scan::Digit;
            else if (c == '.')
                state = Scan::Point;
            else
                return false;
            continue;
        case Scan::Digit:
            if (digit)
                state = Scan::Digit;
            else if (blank)
                state = Scan::DigitBlank;
            else if (c == '.')
                state = Scan::Point;
            else
                return false;
            continue;
        case Scan::Point:
        case Scan::DecimalBlank:
            if (!digit)
                return false;
            state = Scan::Decimal;
            continue;
        case Scan::Decimal:
            if (digit)
                state = Scan::Decimal;
            else if (blank)
                state = Scan::DecimalBlank;
            else
                return false;
            continue;
        }
    }
    return true;
}
