#pragma once

#include <QString>

class BaseSpectrumData;
class LimitMarker;
class QSettings;

// The limit line of one detector of a test standard, read from a limit
// group of a project file ("Units", then "Freq<i>"/"Lev<i>" from i = 1). The
// points live in a LimitMarker: frequency in Hz, level in dBm, at most 100.
class EMITestLimit
{
public:
    // An empty line, for a detector without a limit.
    explicit EMITestLimit(BaseSpectrumData *modeData);
    // Reads the group (readGroup). modeData: the mode's settings; not owned.
    EMITestLimit(QSettings *settings, const QString &group, BaseSpectrumData *modeData);
    ~EMITestLimit();
    EMITestLimit(const EMITestLimit &) = delete;
    EMITestLimit &operator=(const EMITestLimit &) = delete;

    // Frequencies lose every "." before they are read ("150.000" is
    // 150 kHz); a level is read in the group's units. The group is read
    // whole (LimitLineFile::read): more points than a line holds, a point
    // that does not read or lies outside the device's range refuse it with
    // a message and false. A group the file does not hold is an empty line.
    bool readGroup(QSettings *settings, const QString &group);

    bool loaded() const { return m_loaded; }
    QString name() const { return m_name; }
    QString units() const { return m_units; }
    LimitMarker *line() const { return m_line; }
    int detectorType() const { return m_detectorType; }

private:
    QString m_name;
    QString m_units = QStringLiteral("dB\u00B5V");
    LimitMarker *m_line;
    bool m_loaded = false;
    int m_detectorType = 2;
};
