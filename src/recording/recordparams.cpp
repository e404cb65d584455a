/*
 * Carries the recorder's settings between a RecordParams object and the fixed-offset bytes of a
 * preset part, and judges such bytes before they are restored. write and read go through the same
 * offsets, so a field has to change in both together. read takes whatever the bytes hold without a
 * range check; the ranges live in faultyField, which works on the raw part and not on a
 * RecordParams.
 */
#include "recording/recordparams.h"

#include "hub/preset/presetbytes.h"
#include "hub/preset/presetfieldjudge.h"
#include "hub/preset/storedname.h"
#include "recording/pendingtrace.h"

#include <climits>

using namespace PresetBytes;

void RecordParams::write(char *part) const
{
    putU8(part, StopByTime, stopByTime ? 1 : 0);
    putDouble(part, DecimationType, decimationType);
    putDouble(part, DecimationTime, decimationTime);
    putDouble(part, RecordTimeLimit, recordTimeLimit);
    putI32(part, DecimationCount, decimationCount);
    putI32(part, DecimationDetector, decimationDetector);
    putI32(part, FileSizeLimit, fileSizeLimit);
    putStoredString(part, FilePrefix, filePrefix);
}

RecordParams RecordParams::read(const char *part)
{
    RecordParams params;
    // Any nonzero byte counts as true here, although write stores only 1 or 0.
    params.stopByTime = u8(part, StopByTime) != 0;
    params.decimationType = doubleAt(part, DecimationType);
    params.decimationTime = doubleAt(part, DecimationTime);
    params.recordTimeLimit = doubleAt(part, RecordTimeLimit);
    params.decimationCount = i32(part, DecimationCount);
    params.decimationDetector = i32(part, DecimationDetector);
    params.fileSizeLimit = i32(part, FileSizeLimit);
    params.filePrefix = storedString(part, FilePrefix);
    return params;
}

QString RecordParams::faultyField(const char *part)
{
    // The decimation time runs a timer of whole milliseconds in an int.
    constexpr double longestTimerMs = double(INT_MAX);
    // Beyond a century a recording's time limit is no limit a user typed.
    constexpr double longestRecordingMs = 100.0 * 365.25 * 24 * 3600 * 1000;
    constexpr int lastDecimationType = 2; // by sweep count
    constexpr int largestDecimationCount = 10000;
    PresetFieldJudge judge(part);
    // The type is stored as a double, so it is judged as a number against 0 to 2 rather than as an
    // integer.
    judge.number(DecimationType, 0, lastDecimationType,
                 QStringLiteral("recording decimation type"));
    judge.number(DecimationTime, 0, longestTimerMs, QStringLiteral("recording decimation time"));
    judge.number(RecordTimeLimit, 0, longestRecordingMs, QStringLiteral("recording time limit"));
    judge.integer(DecimationCount, 0, largestDecimationCount,
                  QStringLiteral("recording decimation count"));
    // The range spans the PendingTrace values from MaxHold to Average, so renumbering them changes
    // which stored parts pass.
    judge.integer(DecimationDetector, PendingTrace::MaxHold, PendingTrace::Average,
                  QStringLiteral("recording decimation detector"));
    judge.integer(FileSizeLimit, 0, INT_MAX, QStringLiteral("recording file size limit"));
    // The prefix is decoded for the file-name check below only when neither this check nor an
    // earlier one found a fault.
    judge.text(FilePrefix, QStringLiteral("recording file prefix"));
    // A prefix that would lead out of the recording folder.
    if (judge.fault().isEmpty())
        judge.require(StoredName::isSaneFilePrefix(storedString(part, FilePrefix)),
                      QStringLiteral("recording file prefix"));
    return judge.fault();
}
