#include "recording/recordparams.h"

#include "hub/preset/presetbytes.h"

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
