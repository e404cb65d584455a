#include "hub/syncprofiles.h"

#include "core/device/devicelimits.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/syncscope.h"

#include <QtGlobal>

#include <atomic>
#include <initializer_list>

namespace {

constexpr quint64 identityCode = 0x1004;
// The most segments a preset stores; the probe stops there too.
constexpr int maxEmiScanSegments = 100;

std::atomic<int> scanSegments{0};
std::atomic<int> meters{0};

const QString tracePattern = QStringLiteral("TRAC(?:E)?");
const QString markerPattern = QStringLiteral("MARK(?:ER)?");
const QString detectorPattern = QStringLiteral("DET(?:ect)?");
const QString meterPattern = QStringLiteral("MET(?:er)?");
const QString segmentPattern = QStringLiteral("SEGM(?:ent)?");

SyncCommand plain(quint64 code)
{
    SyncCommand command;
    command.code = code;
    command.text = scpiCommand(code);
    return command;
}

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
    profile.commands.append(plain(identityCode));
    for (quint64 code : codes)
        profile.commands.append(indexed(code, pattern, index, quint16(index)));
}

void addTraceBlocks(SyncProfile &profile, int traceCount)
{
    for (int i = 1; i <= traceCount; ++i)
        addIndexedBlock(profile, tracePattern, i, {0x1901, 0x1a01, 0x200a});
}

void addMarkerBlocks(SyncProfile &profile)
{
    for (int i = 1; i <= int(DeviceLimits::MARKER_SIZE); ++i)
        addIndexedBlock(profile, markerPattern, i, {0x1d02, 0x1d04, 0x1d0c, 0x1d0a, 0x2006});
}

} // namespace

int emiScanSegmentCount()
{
    return scanSegments.load();
}

void setEmiScanSegmentCount(int count)
{
    scanSegments.store(qBound(0, count, maxEmiScanSegments));
}

int emiMeterCount()
{
    return meters.load();
}

void setEmiMeterCount(int count)
{
    meters.store(qMax(0, count));
}

SyncProfile spectrumInitialSyncProfile()
{
    SyncProfile profile;
    profile.name = QStringLiteral("Spectrum Initial Sync");
    addPlain(profile, {identityCode, 0x110d, 0x110f, 0x110b, 0x1103, 0x1105, 0x1111, 0x1109,
                       0x1201, 0x1101});
    addPlain(profile, {identityCode, 0x1301, 0x130d, 0x1307, 0x1303, 0x130b, 0x1309, 0x130f,
                       0x1305});
    addPlain(profile, {identityCode, 0x1503, 0x1509, 0x1501, 0x1507});
    addPlain(profile, {identityCode, 0x1603, 0x1601, 0x1605, 0x1607});
    addTraceBlocks(profile, int(DeviceLimits::TRACE_SIZE));
    addMarkerBlocks(profile);
    return profile;
}

SyncProfile emiInitialSyncProfile()
{
    SyncProfile profile;
    profile.name = QStringLiteral("EMI Initial Sync");
    addPlain(profile, {identityCode, 0x500f, 0x5061, 0x505e, 0x5011});
    addPlain(profile, {identityCode, 0x110d, 0x110b, 0x1103, 0x1105, 0x1111, 0x1109, 0x1201,
                       0x1101, 0x5001});
    addPlain(profile, {identityCode, 0x1301, 0x130d, 0x1307, 0x1303, 0x130b, 0x1309, 0x130f,
                       0x1305});
    addPlain(profile, {identityCode, 0x1501, 0x5009});
    profile.commands.append(plain(identityCode));
    // The dwell time and RBW step of the first segment stand for the scan's.
    profile.commands.append(indexed(0x503a, QStringLiteral("SEGM"), 1, 0));
    profile.commands.append(indexed(0x503c, QStringLiteral("SEGM"), 1, 0));
    addPlain(profile, {0x5007, 0x500d, 0x5003, 0x5005});
    addPlain(profile, {identityCode, 0x5015, 0x5029, 0x5036, 0x5038});
    for (int detector = 1; detector <= 3; ++detector) {
        profile.commands.append(indexed(0x502b, detectorPattern, detector, quint16(detector)));
        profile.commands.append(indexed(0x502d, detectorPattern, detector, quint16(detector)));
    }
    for (int i = 1; i <= emiMeterCount(); ++i)
        addIndexedBlock(profile, meterPattern, i, {0x501b, 0x501d, 0x501f, 0x5021});
    for (int i = 1; i <= emiScanSegmentCount(); ++i)
        addIndexedBlock(profile, segmentPattern, i,
                        {0x503e, 0x5040, 0x5042, 0x503c, 0x503a, 0x5044, 0x5046, 0x5048});
    addTraceBlocks(profile, DeviceLimits::EMI_TRACE_SIZE);
    addMarkerBlocks(profile);
    return profile;
}

SyncProfile modulationInitialSyncProfile()
{
    SyncProfile profile;
    profile.name = QStringLiteral("Modulation Initial Sync");
    addPlain(profile, {identityCode, 0x110d, 0x1101, identityCode, 0x130d, 0x130f,
                       identityCode, 0x1501, identityCode, 0x2509});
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
    default:
        return SyncProfile();
    }
}

SyncProfile runtimeSyncProfile(int systemMode, int scope)
{
    SyncProfile profile;
    if (systemMode == 0) {
        profile.name = QStringLiteral("Spectrum Runtime Sync");
        switch (scope) {
        case FrequencyScope:
            // The span couples RBW and VBW alike; both come back with the
            // sweep time they set.
            addPlain(profile, {identityCode, 0x1501, 0x1507, 0x1601});
            break;
        case AmplitudeScope:
            addPlain(profile, {identityCode, 0x1301, 0x130d, 0x1303, 0x130f});
            break;
        case BandwidthScope:
            addPlain(profile, {identityCode, 0x1501, 0x1507, 0x1601});
            break;
        default:
            break;
        }
    } else if (systemMode == 3) {
        profile.name = QStringLiteral("EMI Runtime Sync");
        switch (scope) {
        case FrequencyScope:
            addPlain(profile, {identityCode, 0x1103, 0x1105, 0x1111, 0x1201, 0x1101, 0x5001});
            break;
        case AmplitudeScope:
            addPlain(profile, {identityCode, 0x130d, 0x1303, 0x130f, 0x1305});
            break;
        case BandwidthScope:
            addPlain(profile, {identityCode, 0x1501, 0x5009});
            break;
        default:
            break;
        }
    }
    return profile;
}
