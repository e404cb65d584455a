#pragma once

#include "emi/emitestsegparam.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

class QSettings;

// The scan segments of one test standard. `fileOrder` holds them as read;
// `segments`, the list everything else reads and edits, is rebuilt from it
// sorted by start frequency.
class EMITestSEG
{
    Q_DECLARE_TR_FUNCTIONS(EMITestSEG)
public:
    EMITestSEG() = default;
    // Reads the group (readSegments).
    EMITestSEG(QSettings *settings, const QString &group);

    // The instrument's scan table holds no more segments than this.
    static constexpr int maxSegments = 100;

    // The group's "startFreq_<s>" ... "peakMaxNumber_<s>" keys for s = 1, 2, ...
    // More than maxSegments start keys, or one beyond a gap, refuse the group
    // before a segment is read. A segment is taken only when every value
    // reads and lies in the range its editor keeps (frequencies within the
    // device's, dwell 1 to 1000 ms, threshold -180 to 100 dBm, offset up to
    // the largest reference offset, 1 to 20 peaks), its RBW is one of the
    // EMI bandwidths, its RBW step one of the device's factors, it is at
    // least the minimum FFT span wide and starts where the one before
    // stopped; the first that is not ends the read with a message and false.
    bool readSegments(QSettings *settings, const QString &group);
    // The working list, numbered from 1; false without writing for an empty
    // group name or list.
    bool writeSegments(QSettings *settings, const QString &group) const;
    void sortByStart();
    // Whether the list can be scanned: every RBW an EMI bandwidth, every
    // RBW and RBW step above 0, every segment at least the minimum FFT span
    // wide and starting where the one before stopped. Shows a message when
    // it cannot; an empty list passes.
    static bool checkSegments(const QVector<EMITestSEGParam> &list);

    QVector<EMITestSEGParam> &segments() { return m_segments; }
    const QVector<EMITestSEGParam> &segments() const { return m_segments; }
    const QVector<EMITestSEGParam> &fileOrder() const { return m_fileOrder; }
    bool loaded() const { return m_loaded; }
    int detectorType() const { return m_detectorType; }

private:
    QVector<EMITestSEGParam> m_segments;
    bool m_loaded = false;
    QVector<EMITestSEGParam> m_fileOrder;
    int m_detectorType = 2;
};
