#pragma once

#include "recording/file/pr_maxamptblock.h"

#include <QString>

#include <array>

class PlaybackRecordDatabase;

// The pyramid of maximum levels of a recording: ten levels, each entry of
// level N the largest trace maximum of N consecutive traces, written to the
// maximum-level table as the levels fill.
//
//   level  window  input
//      10      10  every trace's maximum
//      30       3  entries of 10
//      50       5  entries of 10
//     100       2  entries of 50
//     300       3  entries of 100
//     500       5  entries of 100
//    1000       2  entries of 500
//    3000       3  entries of 1000
//    5000       5  entries of 1000
//   10000      10  per entry of 1000: the entry 5000 made with it, else the latest of 500
//
// Each entry names the trace that holds its maximum: a level takes the trace
// of the lower level's entry along with its value.
class MaxAmptWriter
{
public:
    static constexpr int LevelCount = 10;
    static constexpr std::array<quint16, LevelCount> Levels = {10,   30,   50,   100,  300,
                                                               500,  1000, 3000, 5000, 10000};

    MaxAmptWriter(PlaybackRecordDatabase *database, const QString &table);

    // Folds one trace's maximum into the levels, then flush(false).
    // The flush counter + 1.
    quint64 addTrace(double value, int time16, quint64 sweepNumber);
    // Writes every level whose list is full, or with `final` every level,
    // each as the row numbered by the flush counter; a level written counts
    // one flush even when its list was empty. The flush counter + 1.
    quint64 flush(bool final);

    // A level row that had entries could not be written.
    bool writeFailed() const { return m_writeFailed; }
    const PR_MaxAmptBlock &level(int index) const { return m_levels[size_t(index)]; }

private:
    PR_MaxAmptBlock &at(int index) { return m_levels[size_t(index)]; }

    PlaybackRecordDatabase *m_database;
    QString m_table;
    quint64 m_flushCounter = 0;
    bool m_writeFailed = false;
    std::array<PR_MaxAmptBlock, LevelCount> m_levels;
};
