/*
 * Builds the lists of queries with which a task reads settings back, chosen by system mode and,
 * for a runtime synchronisation, by scope. Small helpers turn a code into a command with its
 * catalogue text, with or without an index, and append the commands in groups. The task works in
 * list order, so the order of the codes is also the order in which the mode receives the values.
 * The scan-segment and meter counts are shared by the process and read while the EMI profile is
 * built; set them first, since a finished profile keeps its length.
 */
#include "hub/syncprofiles.h"

#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/syncscope.h"

#include <QtGlobal>

#include <atomic>
#include <initializer_list>

namespace {

constexpr quint64 identityCode = ScpiCode::IdnQuery;
// The most segments a preset stores; the probe stops there too.
constexpr int maxEmiScanSegments = 100;

// Atomic, so that a count may be set on one thread while a profile is built on another.
std::atomic<int> scanSegments{0};
std::atomic<int> meters{0};

// The optional group lets one pattern match the short and the long keyword: TRAC(?:E)? fits both
// TRAC and TRACE.
const QString tracePattern = QStringLiteral("TRAC(?:E)?");
const QString markerPattern = QStringLiteral("MARK(?:ER)?");
const QString detectorPattern = QStringLiteral("DET(?:ect)?");
const QString meterPattern = QStringLiteral("MET(?:er)?");
const QString segmentPattern = QStringLiteral("SEGM(?:ent)?");

// Channel 0 and the AskUser policy come from the defaults of SyncCommand. Neither this helper nor
// indexed sets a policy, so a time-out in these profiles asks the user unless the task has been
// told to ignore them.
SyncCommand plain(quint64 code)
{
    SyncCommand command;
    command.code = code;
    command.text = scpiCommand(code);
    return command;
}

// index goes into the text, channel into the command. They are separate because a query can name
// segment 1 and still carry channel 0, when the value stands for the whole scan.
SyncCommand indexed(quint64 code, const QString &pattern, int index, quint16 channel)
{
    SyncCommand command;
    command.code = code;
    command.text = scpiCommandWithIndex(code, pattern, index);
    command.channel = channel;
    return command;
}

void addPlain(SyncProfile &profile, std::initializer_list<quint64> codes)
{
    for (quint64 code : codes)
        profile.commands.append(plain(code));
}

// The identity query, then each code with `index` at the node `pattern`
// matches, answered on channel `index`.
void addIndexedBlock(SyncProfile &profile, const QString &pattern, int index,
                     std::initializer_list<quint64> codes)
{
    // Repeated for each block: if an earlier identity query was skipped after a time-out, the
    // answer to this one makes the task apply values again.
    profile.commands.append(plain(identityCode));
    for (quint64 code : codes)
        profile.commands.append(indexed(code, pattern, index, quint16(index)));
}

// Four commands per trace, the identity query and three settings, so two traces give eight.
// Numbers start at 1, and a count of 0 adds nothing.
void addTraceBlocks(SyncProfile &profile, int traceCount)
{
    for (int i = 1; i <= traceCount; ++i)
        addIndexedBlock(profile, tracePattern, i,
                        {ScpiCode::TraceModeQuery, ScpiCode::TraceDetectorQuery,
                         ScpiCode::CalculateTracePeakExcursionQuery});
}

// Six commands per marker, the identity query and five settings; marker 1 is read completely
// before marker 2 begins.
void addMarkerBlocks(SyncProfile &profile)
{
    for (int i = 1; i <= int(DeviceLimits::MARKER_SIZE); ++i)
        addIndexedBlock(profile, markerPattern, i,
                        {ScpiCode::CalculateMarkerModeQuery, ScpiCode::CalculateMarkerTraceQuery,
                         ScpiCode::CalculateMarkerDeltaXQuery, ScpiCode::CalculateMarkerXQuery,
                         ScpiCode::CalculateMarkerCpeakQuery});
}

} // namespace

int emiScanSegmentCount()
{
    return scanSegments.load();
}

void setEmiScanSegmentCount(int count)
{
    // Clamped, not refused: -3 is stored as 0 and 140 as 100.
    scanSegments.store(qBound(0, count, maxEmiScanSegments));
}

int emiMeterCount()
{
    return meters.load();
}

void setEmiMeterCount(int count)
{
    // Only the lower end is limited: -1 becomes 0, while a large count is kept and lengthens the
    // EMI profile by five commands per meter.
    meters.store(qMax(0, count));
}

// 29 commands in four groups, then four for each trace and six for each marker.
SyncProfile spectrumInitialSyncProfile()
{
    SyncProfile profile;
    profile.name = QStringLiteral("Spectrum Initial Sync");
    addPlain(profile,
             {identityCode, ScpiCode::FrequencyReferenceQuery, ScpiCode::DisplayWindowXSpacingQuery,
              ScpiCode::DisplayWindowTraceXOffsetQuery, ScpiCode::FreqStartQuery,
              ScpiCode::FreqStopQuery, ScpiCode::SenseFrequencyCenterStepQuery,
              ScpiCode::FrequencyCenterStepAutoQuery, ScpiCode::SpanQuery,
              ScpiCode::FreqCenterQuery});
    // The unit reaches the mode ahead of the reference level.
    addPlain(profile,
             {identityCode, ScpiCode::UnitPowerQuery, ScpiCode::RefLevelQuery,
              ScpiCode::DisplayWindowTraceYPdivisionQuery, ScpiCode::AttenuationQuery,
              ScpiCode::DisplayWindowYRlevelOffsetQuery, ScpiCode::DisplayWindowYSpacingQuery,
              ScpiCode::PowerGainAutoQuery, ScpiCode::AttenuationAutoQuery});
    // Both automatic flags are applied before the bandwidths they belong to; the sweep group below
    // likewise takes its flag before the time.
    addPlain(profile, {identityCode, ScpiCode::BwidthAutoQuery, ScpiCode::BwidthVideoAutoQuery,
                       ScpiCode::RbwQuery, ScpiCode::BwidthVideoQuery});
    addPlain(profile, {identityCode, ScpiCode::SweepTimeAutoQuery, ScpiCode::SweepTimeQuery,
                       ScpiCode::ContinuousQuery, ScpiCode::SweepPointsQuery});
    addTraceBlocks(profile, int(DeviceLimits::TRACE_SIZE));
    addMarkerBlocks(profile);
    return profile;
}

// 45 commands are fixed; each meter adds five, each scan segment nine, each trace four and each
// marker six. With 2 meters and 4 segments, those two loops add 10 + 36 = 46.
SyncProfile emiInitialSyncProfile()
{
    SyncProfile profile;
    profile.name = QStringLiteral("EMI Initial Sync");
    addPlain(profile, {identityCode, ScpiCode::SenseEmiCisprLoadfileQuery,
                       ScpiCode::MmemoryAntennaeGainFileConfigQuery,
                       ScpiCode::EmiMeasureAntennaeGainParameterConfigQuery,
                       ScpiCode::SenseRadiationMeasuerQuery});
    addPlain(profile, {identityCode, ScpiCode::FrequencyReferenceQuery,
                       ScpiCode::DisplayWindowTraceXOffsetQuery, ScpiCode::FreqStartQuery,
                       ScpiCode::FreqStopQuery, ScpiCode::SenseFrequencyCenterStepQuery,
                       ScpiCode::FrequencyCenterStepAutoQuery, ScpiCode::SpanQuery,
                       ScpiCode::FreqCenterQuery, ScpiCode::SenseEmiFrequencyMeterQuery});
    addPlain(profile,
             {identityCode, ScpiCode::UnitPowerQuery, ScpiCode::RefLevelQuery,
              ScpiCode::DisplayWindowTraceYPdivisionQuery, ScpiCode::AttenuationQuery,
              ScpiCode::DisplayWindowYRlevelOffsetQuery, ScpiCode::DisplayWindowYSpacingQuery,
              ScpiCode::PowerGainAutoQuery, ScpiCode::AttenuationAutoQuery});
    addPlain(profile, {identityCode, ScpiCode::RbwQuery, ScpiCode::SenseEmiMeterBandwidthQuery});
    // Opens the group by hand, because its first queries are indexed and addPlain takes only plain
    // codes.
    profile.commands.append(plain(identityCode));
    // The dwell time and RBW step of the first segment stand for the scan's.
    profile.commands.append(
        indexed(ScpiCode::SenseEmiScanSegmentDwelltimeQuery, QStringLiteral("SEGM"), 1, 0));
    // Channel 0 sets this pair apart from the same two codes in the segment blocks, where segment
    // 1 is queried on channel 1.
    profile.commands.append(indexed(ScpiCode::SenseEmiScanSegmentBandwidthResolutionStepQuery,
                                    QStringLiteral("SEGM"), 1, 0));
    // Goes on with the group begun above, so it has no identity query of its own.
    addPlain(profile,
             {ScpiCode::SenseEmiScanSingleStateQuery, ScpiCode::SenseEmiScanSingleCountQuery,
              ScpiCode::SenseEmiMeterDwelltimeQuery, ScpiCode::SenseEmiMeterSingleStateQuery});
    addPlain(profile, {identityCode, ScpiCode::SenseEmiMeasureSequenceQuery,
                       ScpiCode::SenseEmiMeasureSignalQuery, ScpiCode::SenseEmiSignallistSortQuery,
                       ScpiCode::SenseEmiSignallistSequenceQuery});
    // Still under the identity query of the group above. Detector 2 has the 2 both in its text and
    // as its channel.
    for (int detector = 1; detector <= 3; ++detector) {
        profile.commands.append(indexed(ScpiCode::SenseEmiMeasureDetectOnQuery, detectorPattern,
                                        detector, quint16(detector)));
        profile.commands.append(indexed(ScpiCode::SenseEmiMeasureDetectDwelltimeQuery,
                                        detectorPattern, detector, quint16(detector)));
    }
    // The count is read again on each pass; while it is 0, no block is added.
    for (int i = 1; i <= emiMeterCount(); ++i)
        addIndexedBlock(profile, meterPattern, i,
                        {ScpiCode::SenseEmiMeterOnQuery, ScpiCode::SenseEmiMeterDetectQuery,
                         ScpiCode::SenseEmiMeterLimitOnQuery,
                         ScpiCode::SenseEmiMeterLimitValueQuery});
    // At 100 segments, the most the setter stores, this adds 900 commands, which the task sends
    // one by one.
    for (int i = 1; i <= emiScanSegmentCount(); ++i)
        addIndexedBlock(profile, segmentPattern, i,
                        {ScpiCode::SenseEmiScanSegmentFrequencyStartQuery,
                         ScpiCode::SenseEmiScanSegmentFrequencyStopQuery,
                         ScpiCode::SenseEmiScanSegmentBandwidthResolutionQuery,
                         ScpiCode::SenseEmiScanSegmentBandwidthResolutionStepQuery,
                         ScpiCode::SenseEmiScanSegmentDwelltimeQuery,
                         ScpiCode::SenseEmiScanSegmentPeakThresholdQuery,
                         ScpiCode::SenseEmiScanSegmentPeakOffsetQuery,
                         ScpiCode::SenseEmiScanSegmentPeakNumberQuery});
    addTraceBlocks(profile, DeviceLimits::EMI_TRACE_SIZE);
    addMarkerBlocks(profile);
    return profile;
}

// Ten commands, four of them the identity query, which splits the list into frequency, level,
// bandwidth and AM state.
SyncProfile modulationInitialSyncProfile()
{
    SyncProfile profile;
    profile.name = QStringLiteral("Modulation Initial Sync");
    addPlain(profile,
             {identityCode, ScpiCode::FrequencyReferenceQuery, ScpiCode::FreqCenterQuery,
              identityCode, ScpiCode::RefLevelQuery, ScpiCode::PowerGainAutoQuery, identityCode,
              ScpiCode::RbwQuery, identityCode, ScpiCode::DemodAmStateQuery});
    return profile;
}

SyncProfile initialSyncProfile(int systemMode)
{
    switch (systemMode) {
    case 0:
        return spectrumInitialSyncProfile();
    case 2:
        return modulationInitialSyncProfile();
    case 3:
        return emiInitialSyncProfile();
    // A task given the empty profile sends nothing and succeeds as soon as it starts.
    default:
        return SyncProfile();
    }
}

// Each list has a single identity query, at its head. If that one is skipped after a time-out, the
// later answers are taken in order but not applied, because no second identity query follows.
SyncProfile runtimeSyncProfile(int systemMode, int scope)
{
    SyncProfile profile;
    if (systemMode == 0) {
        // Named before the scope is looked at, so a scope without a list gives a named profile
        // with no commands, and its task still ends in success.
        profile.name = QStringLiteral("Spectrum Runtime Sync");
        switch (scope) {
        case FrequencyScope:
            // The span couples RBW and VBW alike; both come back with the
            // sweep time they set.
            addPlain(profile, {identityCode, ScpiCode::RbwQuery, ScpiCode::BwidthVideoQuery,
                               ScpiCode::SweepTimeQuery});
            break;
        case AmplitudeScope:
            addPlain(profile, {identityCode, ScpiCode::UnitPowerQuery, ScpiCode::RefLevelQuery,
                               ScpiCode::AttenuationQuery, ScpiCode::PowerGainAutoQuery});
            break;
        // The same queries as for FrequencyScope, with the sweep time again after both bandwidths.
        case BandwidthScope:
            addPlain(profile, {identityCode, ScpiCode::RbwQuery, ScpiCode::BwidthVideoQuery,
                               ScpiCode::SweepTimeQuery});
            break;
        default:
            break;
        }
    } else if (systemMode == 3) {
        profile.name = QStringLiteral("EMI Runtime Sync");
        switch (scope) {
        // Unlike in mode 0, the frequencies themselves are read back here, and RBW and sweep time
        // are not.
        case FrequencyScope:
            addPlain(profile, {identityCode, ScpiCode::FreqStartQuery, ScpiCode::FreqStopQuery,
                               ScpiCode::SenseFrequencyCenterStepQuery, ScpiCode::SpanQuery,
                               ScpiCode::FreqCenterQuery, ScpiCode::SenseEmiFrequencyMeterQuery});
            break;
        // Reads the automatic attenuation flag but not the power unit; the list of mode 0 does the
        // reverse.
        case AmplitudeScope:
            addPlain(profile, {identityCode, ScpiCode::RefLevelQuery, ScpiCode::AttenuationQuery,
                               ScpiCode::PowerGainAutoQuery, ScpiCode::AttenuationAutoQuery});
            break;
        case BandwidthScope:
            addPlain(profile,
                     {identityCode, ScpiCode::RbwQuery, ScpiCode::SenseEmiMeterBandwidthQuery});
            break;
        default:
            break;
        }
    }
    return profile;
}
