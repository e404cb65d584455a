#pragma once

#include "core/plot/limitpoint.h"

#include <QString>
#include <QVector>

class QSettings;

// The "*.limit" format: one ini group per line, "Units" naming the
// amplitude unit of the levels, then "Freq<i>" and "Lev<i>" for the points
// i = 1, 2, ... in the line's order. Frequencies are whole hertz (whole ns
// for a zero-span point). The EMI receiver's limit and project files use the
// same groups.
class LimitLineFile
{
public:
    static constexpr int maxPoints = 100;

    enum class ReadResult
    {
        Read,     // `points` holds what the group held (possibly nothing)
        Malformed // a frequency or a level did not read; `points` is empty
    };

    // The group is emptied first, so no point of an older, longer line
    // stays behind. False for an empty group name or no points.
    static bool write(QSettings &settings, const QString &group, const QVector<LimitPoint> &points,
                      int amptUnit);
    // Reads at most maxPoints points; `more` tells whether the group holds
    // further ones. A group without "Units" holds dBµV levels.
    static ReadResult read(QSettings &settings, const QString &group, QVector<LimitPoint> &points,
                           bool *more);
    // A frequency as written. Older files may group the digits with full
    // stops ("1.000.000"), which are dropped only when the text does not
    // read as a number. False for anything else, infinities included.
    static bool readFrequency(const QString &text, double &value);
    // A level text followed directly by the group's unit, as a finite
    // amplitude in dBm; false for an empty text.
    static bool readLevel(const QString &text, const QString &units, double &dbm);
    // The text written for a frequency: the nearest whole number.
    static QString frequencyText(double value);
};
