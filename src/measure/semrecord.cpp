// The record of SEM in the suite's part of the user preset block.

#include "measure/sem.h"

#include "hub/preset/presetbytes.h"
#include "measure/semrbwlist.h"

#include <cstring>

using namespace PresetBytes;

namespace {

// Where the fields sit, from the start of the record.
constexpr int stateAt = 0;
constexpr int centreAt = 8;
constexpr int refLevelAt = 16;
constexpr int ibwAt = 24;
constexpr int channelSpanAt = 32;
constexpr int channelRbwAt = 40;
constexpr int channelRbwAutoAt = 48;
constexpr int refTypeAt = 49;
constexpr int totalPowerAt = 56;
constexpr int totalPowerAutoAt = 64;
constexpr int psdAt = 72;
constexpr int psdAutoAt = 80;
constexpr int selectedOffsetAt = 84;
constexpr int passfailAt = 88;
constexpr int offsetsAt = 96;
constexpr int offsetSize = 64;
constexpr int standardsAt = 416;
constexpr int duplexAt = 421;
constexpr int fddTransmissionAt = 422;
constexpr int fddPowerClassAt = 424;
constexpr int fddAdditionalPowerAt = 428;
constexpr int tddTransmissionAt = 432;
constexpr int chipRateAt = 436;
constexpr int tddPowerClassAt = 440;
constexpr int gModulationAt = 444;
constexpr int nBandwidthAt = 448;
constexpr int bandwidth16At = 452;

// Inside one offset's entry.
constexpr int onAt = 0;
constexpr int startAt = 8;
constexpr int stopAt = 16;
constexpr int rbwIndexAt = 24;
constexpr int rbwAutoAt = 28;
constexpr int absStartAt = 32;
constexpr int absStopAt = 40;
constexpr int relStartAt = 48;
constexpr int relStopAt = 56;

// The option ranges a stored index is forced into.
constexpr int lastFddPowerClass = 3;
constexpr int firstAdditionalPower = 4;
constexpr int lastAdditionalPower = 6;
constexpr int lastChipRate = 2;
constexpr int recordLowChipRate = 0;
constexpr int recordFirstLowRateClass = 4;
constexpr int lastLowRateClass = 6;
constexpr int lastOtherRateClass = 3;
constexpr int lastTwoWayOption = 1;

int inRange(int value, int low, int high, int otherwise)
{
    return value >= low && value <= high ? value : otherwise;
}

FreqVariant recordHertz(double value)
{
    return FreqVariant(value, FreqVariant::Hz);
}

AmptVariant recordDbm(double value)
{
    return AmptVariant(value, AmptVariant::Dbm);
}

} // namespace

static_assert(offsetsAt + SemOffsets::Count * offsetSize == standardsAt,
              "the offsets end where the standards begin");
static_assert(bandwidth16At + 4 == SEM::RecordSize, "the record ends after its last field");

void SEM::saveState(char *record) const
{
    std::memset(record, 0, RecordSize);
    putSwitch(record, stateAt, m_semState.isOn());
    putDouble(record, centreAt, m_centerFreq.toDouble());
    putDouble(record, refLevelAt, m_refLevel.toDouble());
    putDouble(record, ibwAt, m_channelIBW.toDouble());
    putDouble(record, channelSpanAt, m_channelSpan.toDouble());
    putDouble(record, channelRbwAt, m_channelRbw.toDouble());
    putSwitch(record, channelRbwAutoAt, m_channelRbwAuto.isAuto());
    putSwitch(record, refTypeAt, m_channelMeasRefType.isOn());
    putDouble(record, totalPowerAt, m_channelTotalPwr.toDouble());
    putSwitch(record, totalPowerAutoAt, m_channelTotalPwrAuto.isAuto());
    putDouble(record, psdAt, m_channelPsd.toDouble());
    putSwitch(record, psdAutoAt, m_channelPsdAuto.isAuto());
    putI32(record, selectedOffsetAt, m_selectedOffset);
    putSwitch(record, passfailAt, m_passfailMask.isOn());
    for (int k = 0; k < OffsetCount; ++k) {
        char *entry = record + offsetsAt + k * offsetSize;
        putSwitch(entry, onAt, m_offsets.on.value(k).isOn());
        putDouble(entry, startAt, m_offsets.start.value(k).toDouble());
        putDouble(entry, stopAt, m_offsets.stop.value(k).toDouble());
        putI32(entry, rbwIndexAt, m_offsets.rbwIndex.value(k));
        putSwitch(entry, rbwAutoAt, m_offsets.rbwAuto.value(k).isAuto());
        putDouble(entry, absStartAt, m_offsets.absStart.value(k).toDouble());
        putDouble(entry, absStopAt, m_offsets.absStop.value(k).toDouble());
        putDouble(entry, relStartAt, m_offsets.relStart.value(k).toDouble());
        putDouble(entry, relStopAt, m_offsets.relStop.value(k).toDouble());
    }
    for (int which = 0; which < StandardCount; ++which)
        putSwitch(record, standardsAt + which, m_standards[std::size_t(which)].isOn());
    putSwitch(record, duplexAt, m_duplexMode.isOn());
    putSwitch(record, fddTransmissionAt, m_fddTransmission.isOn());
    putI32(record, fddPowerClassAt, m_gppMaxOutPwr);
    putI32(record, fddAdditionalPowerAt, m_fddAddMaxOutPwr);
    putSwitch(record, tddTransmissionAt, m_tddTransmission.isOn());
    putI32(record, chipRateAt, m_chipRate);
    putI32(record, tddPowerClassAt, m_tddMaxOutPwr);
    putI32(record, gModulationAt, m_ieee80211gMod);
    putI32(record, nBandwidthAt, m_ieee80211nCbw);
    putI32(record, bandwidth16At, m_ieee80216Ch);
}

bool SEM::storedOn(const char *record)
{
    return switchAt(record, stateAt);
}

void SEM::storeOff(char *record)
{
    putSwitch(record, stateAt, false);
}

void SEM::loadState(const char *record)
{
    setSemState(SwitchVariant(switchAt(record, stateAt) ? 1 : 0));
    // A standard left on from before would rebuild its mask over the offsets
    // about to be loaded, and switching it off later would put the defaults
    // over them: the record decides which standard is on.
    switchStandardsOff();

    // Set through the setters, the mask's centre and reference level retune
    // the analyzer. While the mask is off that would put them over the
    // analyzer's own values loaded from the same preset: then they are only
    // kept, and the analyzer is retuned when the mask is switched on.
    if (m_semState.isOn()) {
        setCenterFreq(doubleAt(record, centreAt));
        setRefLevel(doubleAt(record, refLevelAt));
    } else {
        refreshLimits();
        m_centerFreq = recordHertz(clampedFrequency(doubleAt(record, centreAt)));
        m_refLevel = recordDbm(clampedLevel(doubleAt(record, refLevelAt)));
        emit showSem();
    }
    setChannelIBW(doubleAt(record, ibwAt));
    setChannelSpan(doubleAt(record, channelSpanAt));
    setChannelRbw(doubleAt(record, channelRbwAt));
    setChannelRbwAuto(switchAt(record, channelRbwAutoAt));
    setChannelMeasRefType(switchAt(record, refTypeAt));
    setChannelTotalPwr(doubleAt(record, totalPowerAt));
    setChannelTotalPwrAuto(switchAt(record, totalPowerAutoAt));
    setChannelPsd(doubleAt(record, psdAt));
    setChannelPsdAuto(switchAt(record, psdAutoAt));

    selectOffset(i32(record, selectedOffsetAt));
    setPassfailMask(switchAt(record, passfailAt));
    applyOffsets(record);

    // The options first: a standard stored on builds its mask from them.
    applyOptionIndices(record);
    setThreeGppState(SwitchVariant(switchAt(record, standardsAt + ThreeGppMask) ? 1 : 0));
    setIeee80211bState(SwitchVariant(switchAt(record, standardsAt + Ieee80211bMask) ? 1 : 0));
    setIeee80211gState(SwitchVariant(switchAt(record, standardsAt + Ieee80211gMask) ? 1 : 0));
    setIeee80211nState(SwitchVariant(switchAt(record, standardsAt + Ieee80211nMask) ? 1 : 0));
    setIeee80216State(SwitchVariant(switchAt(record, standardsAt + Ieee80216Mask) ? 1 : 0));
}

void SEM::applyOffsets(const char *record)
{
    const int selected = m_selectedOffset;
    for (int k = 0; k < OffsetCount; ++k) {
        if (k == selected)
            continue;
        const char *entry = record + offsetsAt + k * offsetSize;
        m_offsets.on[k] = SwitchVariant(switchAt(entry, onAt) ? 1 : 0);
        m_offsets.start[k] = recordHertz(doubleAt(entry, startAt));
        m_offsets.stop[k] = recordHertz(doubleAt(entry, stopAt));
        // The RBW is always one of the list's entries.
        m_offsets.rbwIndex[k] = SemRbwList::moved(i32(entry, rbwIndexAt), 0);
        m_offsets.rbwAuto[k] = AutoVariant(switchAt(entry, rbwAutoAt) ? 1 : 0);
        m_offsets.absStart[k] = recordDbm(doubleAt(entry, absStartAt));
        m_offsets.absStop[k] = recordDbm(doubleAt(entry, absStopAt));
        m_offsets.relStart[k] = recordDbm(doubleAt(entry, relStartAt));
        m_offsets.relStop[k] = recordDbm(doubleAt(entry, relStopAt));
    }
    // The selected one through its setters, so that its clamps and links apply.
    const char *entry = record + offsetsAt + selected * offsetSize;
    setOffsetLimitOn(switchAt(entry, onAt));
    setOffsetStartFreq(doubleAt(entry, startAt));
    setOffsetStopFreq(doubleAt(entry, stopAt));
    setSelectRbwAuto(switchAt(entry, rbwAutoAt));
    setAbsStart(doubleAt(entry, absStartAt));
    setAbsStop(doubleAt(entry, absStopAt));
    setRelStart(doubleAt(entry, relStartAt));
    setRelStop(doubleAt(entry, relStopAt));
}

void SEM::applyOptionIndices(const char *record)
{
    gppDuplexModeSwitchSlot(switchAt(record, duplexAt) ? 1 : 0);
    storeFddTransmission(switchAt(record, fddTransmissionAt));
    m_gppMaxOutPwr = inRange(i32(record, fddPowerClassAt), 0, lastFddPowerClass, 0);
    m_fddAddMaxOutPwr = inRange(i32(record, fddAdditionalPowerAt), firstAdditionalPower,
                                lastAdditionalPower, firstAdditionalPower);
    storeTddTransmission(switchAt(record, tddTransmissionAt));
    m_chipRate = inRange(i32(record, chipRateAt), 0, lastChipRate, 0);
    m_tddMaxOutPwr = m_chipRate == recordLowChipRate
                         ? inRange(i32(record, tddPowerClassAt), recordFirstLowRateClass,
                                   lastLowRateClass, recordFirstLowRateClass)
                         : inRange(i32(record, tddPowerClassAt), 0, lastOtherRateClass, 0);
    m_ieee80211gMod = inRange(i32(record, gModulationAt), 0, lastTwoWayOption, 0);
    emit showConfig();
    m_ieee80211nCbw = inRange(i32(record, nBandwidthAt), 0, lastTwoWayOption, 0);
    emit showConfig();
    m_ieee80216Ch = inRange(i32(record, bandwidth16At), 0, lastTwoWayOption, 0);
    emit showConfig();
    emit showDuplex();
}
