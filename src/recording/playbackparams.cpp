/*
 * Copies the player's settings to and from fixed offsets in a preset part, and judges a stored
 * part without building a PlaybackParams.
 */
#include "recording/playbackparams.h"

#include "hub/preset/presetbytes.h"
#include "hub/preset/presetfieldjudge.h"
#include "recording/sweepplayback.h"

using namespace PresetBytes;

void PlaybackParams::write(char *part) const
{
    putDouble(part, Interval, interval);
    putU8(part, PartialPlayback, partialPlayback ? 1 : 0);
    putStoredString(part, Folder, folder);
}

PlaybackParams PlaybackParams::read(const char *part)
{
    PlaybackParams params;
    // The interval is taken as stored; its limits are checked in faultyField alone, so a part has
    // to be judged before its values are used.
    params.interval = doubleAt(part, Interval);
    params.partialPlayback = u8(part, PartialPlayback) != 0;
    params.folder = storedString(part, Folder);
    return params;
}

QString PlaybackParams::faultyField(const char *part)
{
    PresetFieldJudge judge(part);
    judge.number(Interval, SweepPlayback::MinIntervalNs, SweepPlayback::MaxIntervalNs,
                 QStringLiteral("playback interval"));
    judge.text(Folder, QStringLiteral("playback folder"));
    return judge.fault();
}
