/*
 * Tries an exact match first, then walks the list once, stopping at the first entry that lies
 * beyond the value and weighing it against the one before.
 */
#include "emi/nearestlistvalue.h"

int nearestListValue(const QList<quint64> &list, quint64 &value)
{
    const int n = list.size();
    if (n == 0)
        return -1;
    const int equal = list.indexOf(value);
    if (equal >= 0)
        return equal;
    const bool ascending = n < 2 || list.last() > list.first();
    for (int i = 0; i < n; ++i) {
        // Taken without weighing distances: in 10, 20, 100 a value of 21 becomes 100.
        if (i == n - 1) {
            value = list.at(i);
            return i;
        }
        const quint64 entry = list.at(i);
        const bool passed = ascending ? value < entry : value > entry;
        if (!passed)
            continue;
        if (i == 0) {
            value = entry;
            return 0;
        }
        const quint64 previous = list.at(i - 1);
        // Unsigned distances: value lies strictly between the two entries.
        const quint64 toPrevious = ascending ? value - previous : previous - value;
        const quint64 toEntry = ascending ? entry - value : value - entry;
        // In 10, 20, 100 a value of 15 is 5 from both neighbours; 5 < 5 is false, so 20 wins.
        const int chosen = toPrevious < toEntry ? i - 1 : i;
        value = list.at(chosen);
        return chosen;
    }
    return -1; // not reached: the last entry always decides
}
