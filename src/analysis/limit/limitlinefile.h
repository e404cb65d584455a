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
    // A file of a few lines of maxPoints points is some kilobytes; a larger
    // one is refused before the ini reader spends seconds taking it apart.
    static constexpr qint64 maxFileBytes = 256 * 1024;

    enum class ReadResult
    {
        Read,       // `points` holds what the group held (possibly nothing)
        Malformed,  // a point is missing, out of turn or does not read
        TooMany,    // the group holds more points than a line does
        OutOfRange, // a frequency or a level lies outside the device's range
    };

    // The group is emptied first, so no point of an older, longer line
    // stays behind. False for an empty group name or no points.
    static bool write(QSettings &settings, const QString &group, const QVector<LimitPoint> &points,
                      int amptUnit);
    // Reads the group whole or not at all: its point count is judged before
    // any value is read, then every point. Anything but Read leaves `points`
    // empty. The points come sorted by frequency, as a line is drawn and
    // judged; a file written high to low is taken the right way round. A group without "Units" holds dBµV levels. Project files group
    // the digits of every frequency with full stops ("150.000" is 150 kHz):
    // `stopsGroupDigits` drops them before reading.
    static ReadResult read(QSettings &settings, const QString &group, QVector<LimitPoint> &points,
                           bool stopsGroupDigits = false);
    // The reason shown in "<group> read faild!(<reason>)" for a refused group.
    static QString reasonText(ReadResult result);
    // A frequency as written. Older files may group the digits with full
    // stops ("1.000.000"), which are dropped only when the text does not
    // read as a number. False for anything else, infinities included.
    static bool readFrequency(const QString &text, double &value);
    // A level text followed directly by the group's unit, as a finite
    // amplitude in dBm; false for an empty text.
    static bool readLevel(const QString &text, const QString &units, double &dbm);
    // Whether a point's frequency (hertz, or nanoseconds in zero span) and
    // level (dBm) lie where the device can measure and show them.
    static bool frequencyInRange(double value);
    // The highest such frequency or time: [0, topPosition()] is the range.
    static double topPosition();
    static bool levelInRange(double dbm);
    // The text written for a frequency: the nearest whole number.
    static QString frequencyText(double value);
};
