#pragma once

#include <QString>
#include <QtGlobal>

// The device's range for a numeric value the instrument reports, in the unit
// the setting keeps (Hz, ns, dB, dBm, points). A reply outside it is no value
// of this device: it is refused before a setting stores it, since a setting
// that stored it would carry it into the preset block and the commands.
class DeviceReplyRange
{
public:
    // The range of the query's reply; false for a query with no numeric
    // reply of its own (a switch, a unit name).
    static bool of(quint64 queryCode, double &lowest, double &highest);
    // True when `value` is a finite number within the query's range; false
    // also for a query without a range.
    static bool contains(quint64 queryCode, double value);
    // The reply's text read as a number of the query's range; false, with
    // the reply logged as refused, for one that is no such number.
    static bool read(quint64 queryCode, const QString &reply, double *value);
    // A level in dBm the instrument can measure: a reading outside (the
    // SCPI not-a-number 9.91E37 among them) is no measurement.
    static bool isMeasurableLevel(double dbm);
};
