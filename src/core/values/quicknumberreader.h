#pragma once

#include <QString>
#include <QStringView>

// Reads the texts that are typed and replied all day without allocating:
// a decimal number in C notation with optional blanks around it, or such a
// number without exponent followed by ASCII unit letters ("1.5 GHz",
// "-30.5 dBm", "433.92"). Every other shape is declined, never refused: the
// caller then applies the general rules (QString::toDouble and the letter
// walk of UnitText), which give the same result on every text read here.
class QuickNumberReader
{
public:
    // True when the text has one of the shapes above; the number is then
    // exactly what QString::toDouble gives for the number part.
    bool read(const QString &text);

    double number() const { return m_number; }
    // The unit letters upper-cased; empty for a plain number.
    QStringView upperLetters() const { return QStringView(m_letters, m_letterCount); }

private:
    static constexpr int maxNumberLength = 40;
    static constexpr int maxLetters = 16;

    double m_number = 0;
    char16_t m_letters[maxLetters] = {};
    int m_letterCount = 0;
};
