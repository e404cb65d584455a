/*
 * Writes and reads the fixed fields of a trace record and clears a record for reuse. The points
 * and their count in the stream are left to the caller.
 */
#include "recording/file/recordedtrace.h"

#include "recording/file/blobreader.h"
#include "recording/file/blobwriter.h"

void RecordedTrace::clear()
{
    // The point list is set aside while the other fields return to their defaults, which preserves
    // its length.
    QVector<float> kept;
    kept.swap(points);
    *this = RecordedTrace();
    points.swap(kept);
    points.fill(0.0f);
}

void RecordedTrace::writeFields(BlobWriter &out) const
{
    out.putInt64(index);
    out.putDouble(startFrequency);
    out.putDouble(stopFrequency);
    out.putDouble(rbw);
    out.putDouble(vbw);
    out.putDouble(sweepTime);
    out.putDouble(attenuation);
    out.putDouble(maxLevel);
    out.putDouble(minLevel);
    out.putInt64(timeOffset);
    out.putInt8(traceState);
    out.putInt8(detector);
    out.putInt16(pointCount);
    out.putInt8(sweepComplete);
}

// Order and widths must mirror writeFields(). Nothing is checked here; the caller asks the
// reader's ok() afterwards.
void RecordedTrace::readFields(BlobReader &in)
{
    index = in.int64();
    startFrequency = in.real();
    stopFrequency = in.real();
    rbw = in.real();
    vbw = in.real();
    sweepTime = in.real();
    attenuation = in.real();
    maxLevel = in.real();
    minLevel = in.real();
    timeOffset = in.int64();
    traceState = in.int8();
    detector = in.int8();
    pointCount = in.int16();
    sweepComplete = in.int8();
}
