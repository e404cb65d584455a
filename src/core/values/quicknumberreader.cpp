#include "core/values/quicknumberreader.h"

#include <charconv>

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Only the plain blank: tabs, no-break and wide spaces are trimmed by the
// general rules too, but are rare enough to leave to them.
int skipBlanks(const char16_t *text, int i, int n)
{
    while (i < n && text[i] == u' ')
        ++i;
    return i;
}

int skipDigits(const char16_t *text, int i, int n)
{
    while (i < n && isDigit(text[i]))
        ++i;
    return i;
}

} // namespace

bool QuickNumberReader::read(const QString &text)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const int n = text.size();
    int i = skipBlanks(s, 0, n);
    const int numberStart = i;
    if (i < n && s[i] == u'-')
        ++i;
    const int digitsStart = i;
    i = skipDigits(s, i, n);
    // "+1" and ".5" are numbers too, but std::from_chars and the forms this
    // takes differ on them; a digit must come first.
    if (i == digitsStart)
        return false;
    if (i < n && s[i] == u'.')
        i = skipDigits(s, i + 1, n);
    bool exponent = false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        const int exponentDigits = j;
        j = skipDigits(s, j, n);
        if (j > exponentDigits) {
            exponent = true;
            i = j;
        }
    }
    const int numberEnd = i;
    if (numberEnd - numberStart > maxNumberLength)
        return false;

    i = skipBlanks(s, i, n);
    m_letterCount = 0;
    if (i < n) {
        // An 'e' right after the number could still be read as a broken
        // exponent; letters after an exponent are the general rules' business.
        if (exponent || s[i] == u'e' || s[i] == u'E')
            return false;
        while (i < n && isAsciiLetter(s[i])) {
            if (m_letterCount == maxLetters)
                return false;
            const char16_t c = s[i];
            m_letters[m_letterCount++] = c >= u'a' ? char16_t(c - (u'a' - u'A')) : c;
            ++i;
        }
        if (m_letterCount == 0)
            return false;
        i = skipBlanks(s, i, n);
        if (i < n)
            return false;
    }

    char ascii[maxNumberLength];
    const int length = numberEnd - numberStart;
    for (int k = 0; k < length; ++k)
        ascii[k] = char(s[numberStart + k]);
    double v = 0;
    const std::from_chars_result r = std::from_chars(ascii, ascii + length, v);
    // Out of range (too large, or too small to be anything but zero) is
    // refused by the general rules; let them say so.
    if (r.ec != std::errc() || r.ptr != ascii + length)
        return false;
    m_number = v;
    return true;
}
