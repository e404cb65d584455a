// The standard masks of SEM: the five standard switches, the option
// slots and the builders that write a standard's table into the settings.

#include "measure/sem.h"

#include "measure/semgppmasks.h"
#include "measure/semieeemasks.h"
#include "measure/semoptiontexts.h"

namespace {

// "P ＜ 31": the only FDD base station class with an additional output power.
constexpr int lowestFddPowerClass = 3;
// TDD power classes 0..3 serve the chip rates 3.84M and 7.68M, 4..6 the 1.28M.
constexpr int lowChipRate = 0;
constexpr int standardFirstLowRateClass = 4;
constexpr int lastTddPowerClass = 6;

} // namespace

// Switching a standard on first switches the others off through this same method, one level deep
// because the off branch never recurses. Switching one off puts the defaults back in place of its
// mask.
void SEM::setStandard(Standard which, const SwitchVariant &state)
{
    SwitchVariant &current = m_standards[std::size_t(which)];
    // Off for a standard already off must do nothing: going on would reach applyDefaults and wipe
    // settings entered since. On while already on passes, and writes the mask again.
    if (!state.isOn() && !current.isOn())
        return;
    current.setOn(state.isOn());
    if (state.isOn()) {
        for (int other = 0; other < StandardCount; ++other) {
            if (other != which)
                setStandard(Standard(other), SwitchVariant(0));
        }
        // Last, since each standard the loop switches off brings the defaults back, which would
        // overwrite a mask built before it.
        buildStandard(which);
    } else {
        applyDefaults();
        recomputeStopCouplings();
        // The defaults replaced the mask: the panels re-read the channel,
        // the offsets and the 3GPP options.
        showMaskWritten();
        emit showDuplex();
    }
    emit showConfig();
}

void SEM::switchStandardsOff()
{
    for (int which = 0; which < StandardCount; ++which)
        setStandard(Standard(which), SwitchVariant(0));
}

void SEM::buildStandard(Standard which)
{
    switch (which) {
    case ThreeGppMask:
        meas3GppMask();
        break;
    case Ieee80211bMask:
        meas802_11bMask();
        break;
    case Ieee80211gMask:
        meas802_11gMask();
        break;
    case Ieee80211nMask:
        meas802_11nMask();
        break;
    // Any value without its own case ends up at 802.16, so a new standard needs a case here.
    default:
        meas802_16Mask();
        break;
    }
}

// One control serves whichever standard the configuration type selects; with another type it has
// no effect.
void SEM::semMaskSwitchSlot(bool value)
{
    const SwitchVariant state(value ? 1 : 0);
    switch (m_configType) {
    case ThreeGpp:
        setThreeGppState(state);
        break;
    case Ieee80211b:
        setIeee80211bState(state);
        break;
    case Ieee80211g:
        setIeee80211gState(state);
        break;
    case Ieee80211n:
        setIeee80211nState(state);
        break;
    case Ieee80216:
        setIeee80216State(state);
        break;
    default:
        break;
    }
}

void SEM::threeGppPressSlot()
{
    setThreeGppState(SwitchVariant(threeGppState().isOn() ? 0 : 1));
}

void SEM::eight02_11bPressSlot()
{
    setIeee80211bState(SwitchVariant(ieee80211bState().isOn() ? 0 : 1));
}

void SEM::eight02_11gPressSlot()
{
    setIeee80211gState(SwitchVariant(ieee80211gState().isOn() ? 0 : 1));
}

void SEM::eight02_11nPressSlot()
{
    setIeee80211nState(SwitchVariant(ieee80211nState().isOn() ? 0 : 1));
}

void SEM::eight02_16PressSlot()
{
    setIeee80216State(SwitchVariant(ieee80216State().isOn() ? 0 : 1));
}

// Index 0 selects TDD and any other index FDD. While 3GPP is off meas3GppMask returns at once, so
// the choice is only stored and shown.
void SEM::gppDuplexModeSwitchSlot(int index)
{
    m_duplexMode.setFdd(index != 0);
    emit showDuplex();
    meas3GppMask();
}

// The FDD transmission follows the choice in either duplex mode.
void SEM::gppTransmissionSwitchSlot(bool value)
{
    storeFddTransmission(value);
    if (m_duplexMode.isOn())
        storeFddTransmission(value);
    else
        storeTddTransmission(value);
}

// The choice is stored before the rebuild because meas3GppFddMask reads it to pick the table row;
// in TDD mode that builder returns without using it.
void SEM::storeFddTransmission(bool bs)
{
    m_fddTransmission.setBs(bs);
    meas3GppMask();
    emit showDuplex();
}

void SEM::storeTddTransmission(bool bs)
{
    m_tddTransmission.setBs(bs);
    meas3GppMask();
    emit showDuplex();
}

void SEM::gppMaxOutPwrSwitchSlot(QString state)
{
    int found = -1;
    if (m_duplexMode.isOn()) {
        // mid(0, 4) leaves indexes 0 to 3, the base classes, so a text that stands only further
        // down the list gives -1 here. fddAddMaxOutPwrSwitchSlot searches the full list.
        found = SemOptionTexts::fddPowerClasses().mid(0, lowestFddPowerClass + 1).indexOf(state);
        m_gppMaxOutPwr = found;
    } else {
        found = SemOptionTexts::tddPowerClasses().indexOf(state);
        m_tddMaxOutPwr = found;
    }
    if (found < 0)
        return;
    meas3GppMask();
    emit showDuplex();
}

// The additional power enters the mask only with base station transmission and power class 3;
// otherwise meas3GppFddMask ignores it.
void SEM::fddAddMaxOutPwrSwitchSlot(QString state)
{
    m_fddAddMaxOutPwr = SemOptionTexts::fddPowerClasses().indexOf(state);
    if (m_fddAddMaxOutPwr < 0)
        return;
    meas3GppMask();
    emit showDuplex();
}

// A TDD power class belongs to its chip rates: one of the other chip rates
// takes the first class of the new one.
void SEM::chipRateSwitchSlot(QString state)
{
    m_chipRate = SemOptionTexts::chipRates().indexOf(state);
    if (m_chipRate < 0)
        return;
    // Class 2 with a change to chip rate index 0 becomes class 4, and class 5 with a change to
    // index 1 becomes 0. Class 2 stays when moving between indexes 1 and 2, and -1, no class, is
    // left alone.
    const bool lowRateClass =
        m_tddMaxOutPwr >= standardFirstLowRateClass && m_tddMaxOutPwr <= lastTddPowerClass;
    const bool otherClass = m_tddMaxOutPwr >= 0 && m_tddMaxOutPwr < standardFirstLowRateClass;
    if (m_chipRate == lowChipRate && otherClass)
        m_tddMaxOutPwr = standardFirstLowRateClass;
    else if (m_chipRate != lowChipRate && lowRateClass)
        m_tddMaxOutPwr = 0;
    meas3GppMask();
    emit showDuplex();
}

void SEM::eight02_11gModPressSlot(QString state)
{
    m_ieee80211gMod = SemOptionTexts::ieee80211gModulations().indexOf(state);
    emit showConfig();
    if (m_ieee80211gMod >= 0)
        meas802_11gMask();
}

void SEM::eight02_11nCBWPressSlot(QString state)
{
    m_ieee80211nCbw = SemOptionTexts::ieee80211nBandwidths().indexOf(state);
    emit showConfig();
    if (m_ieee80211nCbw >= 0)
        meas802_11nMask();
}

void SEM::eight02_16ChPressSlot(QString state)
{
    m_ieee80216Ch = SemOptionTexts::ieee80216Bandwidths().indexOf(state);
    emit showConfig();
    if (m_ieee80216Ch >= 0)
        meas802_16Mask();
}

void SEM::meas3GppMask()
{
    if (!threeGppState().isOn())
        return;
    setChannelMeasRefType(true);
    setChannelTotalPwrAuto(true);
    // Both builders are called, but each checks the duplex mode and only the matching one writes.
    // The stop couplings and signals follow once the offsets are in place.
    meas3GppFddMask();
    meas3GppTddMask();
    recomputeStopCouplings();
    showMaskWritten();
}

void SEM::meas3GppFddMask()
{
    if (!threeGppState().isOn() || !m_duplexMode.isOn())
        return;
    setPassfailMask(true);
    writeChannel(SemGppMasks::fddChannel());
    const bool bs = m_fddTransmission.isOn();
    const SemMaskRow *row = SemGppMasks::fddRow(bs, m_gppMaxOutPwr);
    if (!row)
        return;
    // A copy, because the additional segment is appended below and the table's own row must stay
    // as it is for the next build.
    SemMaskRow mask = *row;
    if (bs && m_gppMaxOutPwr == lowestFddPowerClass) {
        if (const SemMaskRow::Segment *extra =
                SemGppMasks::fddAdditionalSegment(m_fddAddMaxOutPwr)) {
            mask.segments.append(*extra);
            // writeRow sets the five offset switches from this array, so the extra segment's
            // offset has to be marked here as well.
            mask.on[std::size_t(extra->offset)] = true;
        }
    }
    writeRow(mask);
}

void SEM::meas3GppTddMask()
{
    if (!threeGppState().isOn() || m_duplexMode.isOn())
        return;
    const bool bs = m_tddTransmission.isOn();
    // The channel depends on the chip rate and the transmission but not on the power class, so a
    // class without a row still gets the channel written while the offsets keep their values.
    const SemMaskRow::Channel *channel = SemGppMasks::tddChannel(m_chipRate, bs);
    if (!channel)
        return;
    writeChannel(*channel);
    if (const SemMaskRow *row = SemGppMasks::tddRow(m_chipRate, bs, m_tddMaxOutPwr))
        writeRow(*row);
}

void SEM::meas802_11bMask()
{
    if (ieee80211bState().isOn())
        writeIeeeMask(&SemIeeeMasks::ieee80211b());
}

void SEM::meas802_11gMask()
{
    if (ieee80211gState().isOn())
        writeIeeeMask(SemIeeeMasks::ieee80211g(m_ieee80211gMod));
}

void SEM::meas802_11nMask()
{
    if (ieee80211nState().isOn())
        writeIeeeMask(SemIeeeMasks::ieee80211n(m_ieee80211nCbw));
}

void SEM::meas802_16Mask()
{
    if (ieee80216State().isOn())
        writeIeeeMask(SemIeeeMasks::ieee80216(m_ieee80216Ch));
}

// Unlike the 3GPP masks, these set the PSD to auto and the reference type to false. A null row,
// from an option without a table, ends the build before the channel and offsets are written.
void SEM::writeIeeeMask(const SemMaskRow *row)
{
    setChannelPsdAuto(true);
    setChannelMeasRefType(false);
    setPassfailMask(false);
    if (!row)
        return;
    // The channel RBW is taken as a value: its list index and auto flag
    // stay, so a later step moves from the index held before.
    writeChannel(row->channel);
    writeRow(*row);
    recomputeStopCouplings();
    showMaskWritten();
}

void SEM::writeChannel(const SemMaskRow::Channel &channel)
{
    m_channelIBW = FreqVariant(channel.ibw, FreqVariant::Hz);
    m_channelSpan = FreqVariant(channel.span, FreqVariant::Hz);
    // An rbw of 0 in the table means it sets none, and the present RBW stays.
    if (channel.rbw > 0.0)
        m_channelRbw = FreqVariant(channel.rbw, FreqVariant::Hz);
}

// The limits that follow the total power take it as it is now.
void SEM::writeRow(const SemMaskRow &row)
{
    const double totalPower = m_channelTotalPwr.toDouble();
    for (const SemMaskRow::Segment &segment : row.segments)
        m_offsets.write(segment, totalPower);
    // The switches come from the row as a set: an offset the row does not mark is switched off,
    // even if it was on before.
    setOffsetSwitches(row.on[0], row.on[1], row.on[2], row.on[3], row.on[4]);
}

void SEM::showMaskWritten()
{
    emit showChannel();
    emit showOffset();
    emit showState();
}
