/*
 * Turns seconds and integers into fixed-size character buffers. The two time formatters split the
 * seconds into calendar fields with clampedCivilTime, then a moving pointer passes through putText
 * and putDigits, each returning the place for the next character. The terminating zero is stored
 * last.
 */
#include "core/platform/signalsafeformat.h"

namespace {
struct CivilTime
{
    long long year;
    unsigned month, day, hour, minute, second;
};

// Gregorian calendar date of a day count since 1970-01-01 (days-to-civil in
// 400-year eras, valid for negative counts too).
CivilTime civilTime(long long seconds)
{
    long long days = seconds / 86400;
    long long secondOfDay = seconds % 86400;
    // Division truncates towards zero, so second -1 first gives day 0 and remainder -1. This step
    // makes it day -1, second 86399, which is 1969-12-31 23:59:59.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Counts from 0000-03-01 instead, so a leap day falls at the end of its year. Day 0 of 1970
    // becomes 719468: era 4, day of era 135080, year of era 369, day of year 306, shifted month
    // 10, hence 1970-01-01.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153; // March = 0
    CivilTime t;
    t.day = static_cast<unsigned>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    t.month = static_cast<unsigned>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    t.year = yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0);
    t.hour = static_cast<unsigned>(secondOfDay / 3600);
    t.minute = static_cast<unsigned>(secondOfDay / 60 % 60);
    t.second = static_cast<unsigned>(secondOfDay % 60);
    return t;
}

// Fills the field from the right with leading zeros, so 7 in width 2 gives "07". The value must
// not be negative, and digits beyond the width are lost.
char *putDigits(char *p, long long value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return p + width;
}

// A year outside 0 to 9999 becomes 0, because the buffers have room for exactly four year digits.
CivilTime clampedCivilTime(long long localSeconds)
{
    CivilTime t = civilTime(localSeconds);
    if (t.year < 0 || t.year > 9999)
        t.year = 0;
    return t;
}

char *putText(char *p, const char *text)
{
    while (*text)
        *p++ = *text++;
    return p;
}
} // namespace

void formatDumpFileName(char (&out)[DumpFileNameSize], long long localSeconds)
{
    const CivilTime t = clampedCivilTime(localSeconds);
    char *p = putText(out, "DumpFile-");
    p = putDigits(p, t.year, 4);
    p = putDigits(p, t.month, 2);
    p = putDigits(p, t.day, 2);
    *p++ = '-';
    p = putDigits(p, t.hour, 2);
    p = putDigits(p, t.minute, 2);
    p = putDigits(p, t.second, 2);
    p = putText(p, ".dmp");
    *p = '\0';
}

void formatLogTime(char (&out)[LogTimeSize], long long localSeconds)
{
    const CivilTime t = clampedCivilTime(localSeconds);
    char *p = putDigits(out, t.year, 4);
    *p++ = '-';
    p = putDigits(p, t.month, 2);
    *p++ = '-';
    p = putDigits(p, t.day, 2);
    *p++ = ' ';
    p = putDigits(p, t.hour, 2);
    *p++ = ':';
    p = putDigits(p, t.minute, 2);
    *p++ = ':';
    p = putDigits(p, t.second, 2);
    *p = '\0';
}

std::size_t formatNumber(char (&out)[NumberTextSize], long long value)
{
    // Work on the negative magnitude: it also holds the smallest long long.
    const bool negative = value < 0;
    long long rest = negative ? value : -value;
    char digits[NumberTextSize];
    std::size_t count = 0;
    // Runs at least once so that 0 gives "0". The remainder is 0 to -9 here, hence the
    // subtraction; digits arrive lowest first and are copied out backwards below.
    do {
        digits[count++] = static_cast<char>('0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    std::size_t length = 0;
    if (negative)
        out[length++] = '-';
    while (count > 0)
        out[length++] = digits[--count];
    out[length] = '\0';
    return length;
}
