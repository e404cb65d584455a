#pragma once

#include <QVector>
#include <QtGlobal>

class BlobReader;
class BlobWriter;

// One recorded trace: the settings in force when it was captured and its
// points. In a file it is one record entry of a trace block; the validity
// flag and the owning block's BlockID and Size live only in memory.
class RecordedTrace
{
public:
    // The bytes of a record before its point values (the point count's
    // qint32 included); each point then takes one 8-byte double.
    static constexpr int FixedBytes = 89;

    qint64 index = 0; // position in the block as written; the sweep number once read
    double startFrequency = 0; // Hz
    double stopFrequency = 0;  // Hz
    double rbw = 0;            // Hz
    double vbw = 0;            // Hz
    double sweepTime = 0;      // ns
    double attenuation = 0;    // dB
    double maxLevel = 0;       // dBm
    double minLevel = 0;       // dBm
    qint64 timeOffset = 0;     // ms since the recording's StartDateTime
    qint8 traceState = 0;
    qint8 detector = 0;
    qint16 pointCount = 0;
    qint8 sweepComplete = 0;
    QVector<float> points; // dBm

    bool valid = false;
    qint64 blockId = 0;
    quint16 blockSize = 0;

    int encodedLength() const { return FixedBytes + 8 * points.size(); }

    // Every field zero; the point list keeps its length, its values become 0.
    void clear();

    // The fields before the point list, as the file orders them.
    void writeFields(BlobWriter &out) const;
    void readFields(BlobReader &in);
};
