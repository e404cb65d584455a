// The record of SEM in the suite's part of the user preset block.

#include "measure/sem.h"

#include "hub/preset/presetbytes.h"
#include "measure/semrbwlist.h"
#include "measure/suiterecordlayout.h"

#include <cstring>

using namespace PresetBytes;

namespace {

namespace MaskRecord = SuiteRecordLayout::Mask;

// The option ranges a stored index is forced into.
constexpr int lastFddPowerClass = 3;
// Additional output powers share one text list with the FDD power classes and follow them there,
// so their indices start at 4.
constexpr int firstAdditionalPower = 4;
constexpr int lastAdditionalPower = 6;
constexpr int lastChipRate = 2;
// The position of "1.28M" in SemOptionTexts::chipRates(). This rate has its own power classes, 4
// to 6; the other two rates share 0 to 3.
constexpr int recordLowChipRate = 0;
constexpr int recordFirstLowRateClass = 4;
constexpr int lastLowRateClass = 6;
constexpr int lastOtherRateClass = 3;
constexpr int lastTwoWayOption = 1;

// Replaces a bad value instead of clamping it: 9 in the range 0..3 with 0 as `otherwise` gives 0,
// not 3.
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

// Stops the build when the number of offsets or the size of an entry changes without the standards
// moving along; otherwise the last offset would overlap them or leave a gap.
static_assert(MaskRecord::offsets + SemOffsets::Count * MaskRecord::offsetSize == MaskRecord::standards,
              "the offsets end where the standards begin");
// The last field is a 32-bit integer, hence the 4.
static_assert(MaskRecord::bandwidth16 + 4 == SEM::RecordSize, "the record ends after its last field");

// Writes the fields that loadState reads back, at the same layout positions; a field added to one
// needs its counterpart in the other. `record` must have room for RecordSize bytes.
void SEM::saveState(char *record) const
{
    // Bytes that no field covers become zero, so they do not carry over whatever the buffer held
    // before.
    std::memset(record, 0, RecordSize);
    putSwitch(record, MaskRecord::on, m_semState.isOn());
    putDouble(record, MaskRecord::centre, m_centerFreq.toDouble());
    putDouble(record, MaskRecord::refLevel, m_refLevel.toDouble());
    putDouble(record, MaskRecord::ibw, m_channelIBW.toDouble());
    putDouble(record, MaskRecord::channelSpan, m_channelSpan.toDouble());
    putDouble(record, MaskRecord::channelRbw, m_channelRbw.toDouble());
    putSwitch(record, MaskRecord::channelRbwAuto, m_channelRbwAuto.isAuto());
    putSwitch(record, MaskRecord::refType, m_channelMeasRefType.isOn());
    putDouble(record, MaskRecord::totalPower, m_channelTotalPwr.toDouble());
    putSwitch(record, MaskRecord::totalPowerAuto, m_channelTotalPwrAuto.isAuto());
    putDouble(record, MaskRecord::psd, m_channelPsd.toDouble());
    putSwitch(record, MaskRecord::psdAuto, m_channelPsdAuto.isAuto());
    putI32(record, MaskRecord::selectedOffset, m_selectedOffset);
    putSwitch(record, MaskRecord::passfail, m_passfailMask.isOn());
    for (int k = 0; k < OffsetCount; ++k) {
        // The field positions inside an offset count from the start of its own entry, not from the
        // record's.
        char *entry = record + MaskRecord::offsets + k * MaskRecord::offsetSize;
        putSwitch(entry, MaskRecord::offsetOn, m_offsets.on.value(k).isOn());
        putDouble(entry, MaskRecord::start, m_offsets.start.value(k).toDouble());
        putDouble(entry, MaskRecord::stop, m_offsets.stop.value(k).toDouble());
        // An offset's RBW is stored as its index in SemRbwList, while the channel's RBW above is
        // stored as a frequency.
        putI32(entry, MaskRecord::rbwIndex, m_offsets.rbwIndex.value(k));
        putSwitch(entry, MaskRecord::rbwAuto, m_offsets.rbwAuto.value(k).isAuto());
        putDouble(entry, MaskRecord::absStart, m_offsets.absStart.value(k).toDouble());
        putDouble(entry, MaskRecord::absStop, m_offsets.absStop.value(k).toDouble());
        putDouble(entry, MaskRecord::relStart, m_offsets.relStart.value(k).toDouble());
        putDouble(entry, MaskRecord::relStop, m_offsets.relStop.value(k).toDouble());
    }
    // The switches lie side by side in the order of the mask numbers; loadState adds the same
    // numbers to find them, so renumbering the masks would mix up stored standards.
    for (int which = 0; which < StandardCount; ++which)
        putSwitch(record, MaskRecord::standards + which, m_standards[std::size_t(which)].isOn());
    putSwitch(record, MaskRecord::duplex, m_duplexMode.isOn());
    putSwitch(record, MaskRecord::fddTransmission, m_fddTransmission.isOn());
    // From here on the options are stored by their position in the lists of SemOptionTexts, not by
    // text.
    putI32(record, MaskRecord::fddPowerClass, m_gppMaxOutPwr);
    putI32(record, MaskRecord::fddAdditionalPower, m_fddAddMaxOutPwr);
    putSwitch(record, MaskRecord::tddTransmission, m_tddTransmission.isOn());
    putI32(record, MaskRecord::chipRate, m_chipRate);
    putI32(record, MaskRecord::tddPowerClass, m_tddMaxOutPwr);
    putI32(record, MaskRecord::gModulation, m_ieee80211gMod);
    putI32(record, MaskRecord::nBandwidth, m_ieee80211nCbw);
    putI32(record, MaskRecord::bandwidth16, m_ieee80216Ch);
}

// Answers from the record alone, without loading it or asking the present state of the mask.
bool SEM::storedOn(const char *record)
{
    return switchAt(record, MaskRecord::on);
}

// Changes just the on switch in the record; the stored settings stay and can still be loaded.
void SEM::storeOff(char *record)
{
    putSwitch(record, MaskRecord::on, false);
}

// Restores the mask in a fixed order: its own switch, the standards off, frequency and level, the
// channel, the offsets, the options, and at last the standards. Later steps rely on earlier ones,
// so moving a call can change the result.
void SEM::loadState(const char *record)
{
    // Has to come first, because the branch below asks m_semState and not the record.
    setSemState(SwitchVariant(switchAt(record, MaskRecord::on) ? 1 : 0));
    // A standard left on from before would rebuild its mask over the offsets
    // about to be loaded, and switching it off later would put the defaults
    // over them: the record decides which standard is on.
    switchStandardsOff();

    // Set through the setters, the mask's centre and reference level retune
    // the analyzer. While the mask is off that would put them over the
    // analyzer's own values loaded from the same preset: then they are only
    // kept, and the analyzer is retuned when the mask is switched on.
    if (m_semState.isOn()) {
        setCenterFreq(doubleAt(record, MaskRecord::centre));
        setRefLevel(doubleAt(record, MaskRecord::refLevel));
    } else {
        refreshLimits();
        // Bypassing the setters must not let a stored value past the limits, so the clamps are
        // applied here directly.
        m_centerFreq = recordHertz(clampedFrequency(doubleAt(record, MaskRecord::centre)));
        m_refLevel = recordDbm(clampedLevel(doubleAt(record, MaskRecord::refLevel)));
        // The plain assignments above announce nothing, so the signal is sent by hand.
        emit showSem();
    }
    setChannelIBW(doubleAt(record, MaskRecord::ibw));
    setChannelSpan(doubleAt(record, MaskRecord::channelSpan));
    setChannelRbw(doubleAt(record, MaskRecord::channelRbw));
    // The auto switch follows its value, here and for total power and PSD below, so that the
    // stored switch has the last word over the value set just before it.
    setChannelRbwAuto(switchAt(record, MaskRecord::channelRbwAuto));
    setChannelMeasRefType(switchAt(record, MaskRecord::refType));
    setChannelTotalPwr(doubleAt(record, MaskRecord::totalPower));
    setChannelTotalPwrAuto(switchAt(record, MaskRecord::totalPowerAuto));
    setChannelPsd(doubleAt(record, MaskRecord::psd));
    setChannelPsdAuto(switchAt(record, MaskRecord::psdAuto));

    // Must precede applyOffsets, which treats the selected offset differently from the others.
    selectOffset(i32(record, MaskRecord::selectedOffset));
    setPassfailMask(switchAt(record, MaskRecord::passfail));
    applyOffsets(record);

    // The options first: a standard stored on builds its mask from them.
    applyOptionIndices(record);
    setThreeGppState(SwitchVariant(switchAt(record, MaskRecord::standards + ThreeGppMask) ? 1 : 0));
    setIeee80211bState(SwitchVariant(switchAt(record, MaskRecord::standards + Ieee80211bMask) ? 1 : 0));
    setIeee80211gState(SwitchVariant(switchAt(record, MaskRecord::standards + Ieee80211gMask) ? 1 : 0));
    setIeee80211nState(SwitchVariant(switchAt(record, MaskRecord::standards + Ieee80211nMask) ? 1 : 0));
    setIeee80216State(SwitchVariant(switchAt(record, MaskRecord::standards + Ieee80216Mask) ? 1 : 0));
}

// Writes the offsets that are not selected straight into m_offsets, since the setters take no
// index and work on the selected offset. That one is left out of the loop and handled after it.
void SEM::applyOffsets(const char *record)
{
    const int selected = m_selectedOffset;
    for (int k = 0; k < OffsetCount; ++k) {
        if (k == selected)
            continue;
        const char *entry = record + MaskRecord::offsets + k * MaskRecord::offsetSize;
        m_offsets.on[k] = SwitchVariant(switchAt(entry, MaskRecord::offsetOn) ? 1 : 0);
        m_offsets.start[k] = recordHertz(doubleAt(entry, MaskRecord::start));
        m_offsets.stop[k] = recordHertz(doubleAt(entry, MaskRecord::stop));
        // The RBW is always one of the list's entries.
        m_offsets.rbwIndex[k] = SemRbwList::moved(i32(entry, MaskRecord::rbwIndex), 0);
        m_offsets.rbwAuto[k] = AutoVariant(switchAt(entry, MaskRecord::rbwAuto) ? 1 : 0);
        m_offsets.absStart[k] = recordDbm(doubleAt(entry, MaskRecord::absStart));
        m_offsets.absStop[k] = recordDbm(doubleAt(entry, MaskRecord::absStop));
        // Relative limits are kept in the same dBm type as the absolute ones, though they are
        // differences; paintMask adds the channel's total power to them.
        m_offsets.relStart[k] = recordDbm(doubleAt(entry, MaskRecord::relStart));
        m_offsets.relStop[k] = recordDbm(doubleAt(entry, MaskRecord::relStop));
    }
    // The selected one through its setters, so that its clamps and links apply.
    const char *entry = record + MaskRecord::offsets + selected * MaskRecord::offsetSize;
    setOffsetLimitOn(switchAt(entry, MaskRecord::offsetOn));
    setOffsetStartFreq(doubleAt(entry, MaskRecord::start));
    setOffsetStopFreq(doubleAt(entry, MaskRecord::stop));
    setSelectRbwAuto(switchAt(entry, MaskRecord::rbwAuto));
    setAbsStart(doubleAt(entry, MaskRecord::absStart));
    setAbsStop(doubleAt(entry, MaskRecord::absStop));
    setRelStart(doubleAt(entry, MaskRecord::relStart));
    setRelStop(doubleAt(entry, MaskRecord::relStop));
}

// Indices outside their range fall back to the first allowed one. The members are assigned
// directly, which builds no mask: loadState has switched the standards off before and turns the
// stored ones on afterwards.
void SEM::applyOptionIndices(const char *record)
{
    gppDuplexModeSwitchSlot(switchAt(record, MaskRecord::duplex) ? 1 : 0);
    storeFddTransmission(switchAt(record, MaskRecord::fddTransmission));
    m_gppMaxOutPwr = inRange(i32(record, MaskRecord::fddPowerClass), 0, lastFddPowerClass, 0);
    // The lowest valid index is 4 here, so a stored 0, as in a zeroed record, becomes 4.
    m_fddAddMaxOutPwr = inRange(i32(record, MaskRecord::fddAdditionalPower), firstAdditionalPower,
                                lastAdditionalPower, firstAdditionalPower);
    storeTddTransmission(switchAt(record, MaskRecord::tddTransmission));
    // Needed before the TDD power class, whose range depends on it.
    m_chipRate = inRange(i32(record, MaskRecord::chipRate), 0, lastChipRate, 0);
    // At chip rate 0 a stored class 2 becomes 4; at chip rate 1 a stored class 5 becomes 0. A
    // class from the wrong group would pair the rate with a text that is not its own.
    m_tddMaxOutPwr = m_chipRate == recordLowChipRate
                         ? inRange(i32(record, MaskRecord::tddPowerClass), recordFirstLowRateClass,
                                   lastLowRateClass, recordFirstLowRateClass)
                         : inRange(i32(record, MaskRecord::tddPowerClass), 0, lastOtherRateClass, 0);
    m_ieee80211gMod = inRange(i32(record, MaskRecord::gModulation), 0, lastTwoWayOption, 0);
    emit showConfig();
    m_ieee80211nCbw = inRange(i32(record, MaskRecord::nBandwidth), 0, lastTwoWayOption, 0);
    emit showConfig();
    m_ieee80216Ch = inRange(i32(record, MaskRecord::bandwidth16), 0, lastTwoWayOption, 0);
    emit showConfig();
    emit showDuplex();
}
