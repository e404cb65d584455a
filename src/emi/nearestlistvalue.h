#pragma once

#include <QList>
#include <QtGlobal>

// Snaps `value` to an entry of `list` (ascending when its last entry is above
// its first, descending otherwise) and returns the entry's index; -1 for an
// empty list, which leaves `value` alone. A value between two entries takes
// the nearer one, a tie the later one; beyond the second-last entry it takes
// the last, so the last gap is not split by nearness.
int nearestListValue(const QList<quint64> &list, quint64 &value);
