#pragma once

#include "recording/file/blockbase.h"
#include "recording/file/maxamptentry.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class PlaybackRecordDatabase;

// One level of the maximum pyramid while recording, and one row of
// TRACE_MAXAMPT: a list of entries, each the largest trace maximum of a
// window of ResType traces.
class PR_MaxAmptBlock : public BlockBase
{
public:
    // The running maximum of a window that has seen no value yet; an input
    // of exactly this value is no data and is not counted.
    static constexpr double NoData = -100000000.0;
    static constexpr int MaxEntries = 200;

    explicit PR_MaxAmptBlock(quint16 resType = 0);

    qint64 BlockID = 0;
    quint16 ResType = 0;
    quint16 Size = 0;
    quint16 CRC = 0;

    const QVector<MaxAmptEntry> &entries() const { return m_entries; }

    // One input of this level's window: the value with the trace that holds
    // it. When the window fills, out takes its maximum, the entry is listed
    // and true is returned. An input that is not present, or is NoData,
    // does not count.
    bool feed(double value, int window, bool present, double &out, int time16,
              quint64 sweepNumber);

    // Writes the listed entries as row `flushNumber`. False, and nothing
    // written, when no entry is listed.
    bool saveToDatabase(PlaybackRecordDatabase &database, const QString &table,
                        quint64 flushNumber);
    // Reads the query's current row (the caller steps the query). A Data
    // whose checksum differs from CRC fails the row.
    bool readFromQuery(QSqlQuery &query) override;
    // Decodes a Data blob into Size entries (Size set before).
    bool deserialize(const QByteArray &data);
    QByteArray serialize();

    // An empty list and a fresh window.
    void reset();

private:
    bool fail(const QString &why) const;

    QVector<MaxAmptEntry> m_entries;
    double m_maximum = NoData;
    quint64 m_maxSweep = 0;
    int m_maxTime16 = 0;
    int m_count = 0;
};
