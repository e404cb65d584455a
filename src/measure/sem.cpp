/*
 * Holds the settings of a measurement of one reference channel and a set of offsets beside it, and
 * keeps them consistent while they are edited. A typical setter refreshes the limits, clamps the
 * value, adjusts what is coupled to it and then emits the show signal of its group. Edits to
 * channel span, offset frequencies or RBW also drop the measured slices and raise m_skip. The
 * offset setters act on m_selectedOffset, so selectOffset has to come first.
 */
#include "measure/sem.h"

#include "core/device/devicelimits.h"
#include "measure/instrumentsnapshot.h"
#include "measure/semrbwlist.h"
#include "measure/sweepwait.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MHz = 1e6;
constexpr double defaultCenter = 1.8e9;
constexpr double defaultIbw = 3 * MHz;
constexpr double defaultChannelSpan = 5 * MHz;
// 30 kHz.
constexpr int defaultChannelRbwIndex = 13;
constexpr double defaultTotalPower = 10.0;
constexpr double defaultPsd = 10.0;
constexpr int defaultAdditionalPower = 4;
constexpr int defaultTddPowerClass = 4;
// The lowest frequency while the preamplifier is on, Hz.
constexpr double preampLowestFrequency = 100e3;
constexpr double highestLevel = 100.0;

FreqVariant hertz(double value)
{
    return FreqVariant(value, FreqVariant::Hz);
}

AmptVariant dbm(double value)
{
    return AmptVariant(value, AmptVariant::Dbm);
}

} // namespace

SEM::SEM(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SpectrumBase(parent), m_data(data), m_traces(traces), m_timer(new QTimer(this)),
      m_wait(new SweepWait(this)), m_found(new InstrumentSnapshot(data))
{
    applyDefaults();
    m_timer->setInterval(TickIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &SEM::measSem);
    connect(m_wait, &SweepWait::done, this, &SEM::onSweep);
    connect(m_wait, &SweepWait::timedOut, this, &SEM::onWaitTimedOut);
}

SEM::~SEM()
{
    // The timer and the sweep wait are children of this object and go with it; the snapshot was
    // not given it as parent.
    delete m_found;
}

// ---- preset, reset

void SEM::preset()
{
    forgetInstrumentState();
    setSemState(SwitchVariant(0));
    // A standard can be on while the measurement is off; the preset must
    // not leave it on over the defaults.
    switchStandardsOff();
    applyDefaults();
    // Needed after the defaults, because the stop couplings are derived from the levels just
    // written.
    recomputeStopCouplings();
    emit showSem();
    emit showConfig();
    emit showChannel();
    emit showOffset();
    emit showDuplex();
    emit showState();
}

void SEM::semResetSlot()
{
    // Unlike preset, a reset leaves the measurement switched on or off as it was.
    m_skip = true;
    switchStandardsOff();
    applyDefaults();
    // applyDefaults has already set these four values; going through the setters also emits
    // showChannel, which is why it is absent from the signals below.
    setPassfailMask(true);
    setChannelMeasRefType(true);
    setChannelTotalPwrAuto(true);
    setChannelPsdAuto(true);
    recomputeStopCouplings();
    // The defaults moved the centre, the channel and the 3GPP options too.
    emit showSem();
    emit showOffset();
    emit showDuplex();
    emit showState();
}

// Writes the fields directly, without limits or signals, so the caller has to emit what changed.
// The constructor uses it as well.
void SEM::applyDefaults()
{
    m_centerFreq = hertz(defaultCenter);
    m_refLevel = dbm(0.0);
    // The defaults must themselves keep the rule of the setters that the IBW is no wider than the
    // channel span: 3 MHz within 5 MHz.
    m_channelIBW = hertz(defaultIbw);
    m_channelSpan = hertz(defaultChannelSpan);
    m_channelRbwIndex = defaultChannelRbwIndex;
    m_channelRbw = hertz(SemRbwList::value(defaultChannelRbwIndex));
    m_channelRbwAuto.setAuto(true);
    m_channelMeasRefType.setTotalPwr(true);
    m_channelTotalPwr = dbm(defaultTotalPower);
    m_channelTotalPwrAuto.setAuto(true);
    m_channelPsd = dbm(defaultPsd);
    m_channelPsdAuto.setAuto(true);
    m_selectedOffset = 0;
    m_passfailMask.setAbsolute(true);
    m_duplexMode.setFdd(true);
    m_fddTransmission.setBs(true);
    m_tddTransmission.setBs(true);
    m_gppMaxOutPwr = 0;
    m_fddAddMaxOutPwr = defaultAdditionalPower;
    m_chipRate = 0;
    m_tddMaxOutPwr = defaultTddPowerClass;
    m_ieee80211gMod = 0;
    m_ieee80211nCbw = 0;
    m_ieee80216Ch = 0;
    m_offsets.applyDefaults();
    clearResults();
}

// Marks the slices as unmeasured and leaves the settings alone. m_skip is not touched, so callers
// that need it raise it themselves.
void SEM::clearResults()
{
    m_channelSlice = SemOffsets::unmeasuredSlice();
    m_offsets.clearSlices();
}

void SEM::recomputeStopCouplings()
{
    // The two auto flags exist once, not per offset, so they are worked out again whenever another
    // offset is selected. A stop equal to its start counts as coupled: -30 and -30 gives auto, -30
    // and -40 manual. A stop entered by hand at the start's level therefore turns to auto when its
    // offset is next selected.
    const int k = m_selectedOffset;
    m_absStopAuto.setAuto(m_offsets.absStart.value(k).toDouble() ==
                          m_offsets.absStop.value(k).toDouble());
    m_relStopAuto.setAuto(m_offsets.relStart.value(k).toDouble() ==
                          m_offsets.relStop.value(k).toDouble());
}

// ---- limits and the shared edit rules

void SEM::refreshLimits()
{
    // Read again before each clamping, since the preamplifier can be switched between two edits.
    // With it on, 50 kHz is raised to 100 kHz.
    const bool preamp = m_data && m_data->ampt && m_data->ampt->preamp().isOn();
    m_minFreq = preamp ? preampLowestFrequency : DeviceLimits::MINFREQ;
    m_maxFreq = DeviceLimits::MAXFREQ;
    m_minLevel = DeviceLimits::MIN_REFLEVEL_DBM;
    m_maxLevel = highestLevel;
}

double SEM::clampedFrequency(double hz) const
{
    // NaN compares false with everything; the explicit test keeps the result from depending on the
    // argument order of min and max.
    if (std::isnan(hz))
        return m_minFreq;
    return std::max(m_minFreq, std::min(hz, m_maxFreq));
}

double SEM::clampedLevel(double level) const
{
    if (std::isnan(level))
        return m_minLevel;
    return std::max(m_minLevel, std::min(level, m_maxLevel));
}

// A step is a tenth of the present value: 200 MHz goes up to 220 and down to 180. The result
// passes through the setter and so gets its limits and couplings.
void SEM::stepValue(double current, bool up, ValueSetter set)
{
    (this->*set)(current + (up ? current : -current) / 10.0);
}

// One hundredth of the present value per count: 3 counts take 200 MHz to 206.
void SEM::wheelValue(double current, int count, ValueSetter set)
{
    (this->*set)(current + count * current / 100.0);
}

// Text that cannot be read changes nothing and emits showSignal, so that the display can return to
// the stored value.
void SEM::inputFrequency(const QString &text, signed char unit, ValueSetter set)
{
    FreqVariant typed;
    if (typed.fromString(text, unit))
        (this->*set)(typed.toDouble());
    else
        emit showSignal();
}

void SEM::inputLevel(const QString &text, signed char unit, ValueSetter set)
{
    AmptVariant typed;
    if (typed.fromString(text, unit))
        (this->*set)(typed.toDouble());
    else
        emit showSignal();
}

// ---- centre and reference level

void SEM::setCenterFreq(double hz)
{
    refreshLimits();
    m_centerFreq = hertz(clampedFrequency(hz));
    // Slices measured around the old centre no longer apply. While the measurement is off they are
    // left as they are.
    if (m_semState.isOn()) {
        m_skip = true;
        clearResults();
    }
    emit showSem();
    // Passed on to the frequency group whether or not the measurement is on, after the own display
    // has been told.
    if (m_data && m_data->frequency)
        m_data->frequency->centerInputSlot(m_centerFreq.toString(true), 0);
}

void SEM::setRefLevel(double level)
{
    refreshLimits();
    m_refLevel = dbm(clampedLevel(level));
    Ampt *ampt = m_data ? m_data->ampt : nullptr;
    // Set directly just while measuring; the text entry further down goes to the amplitude group
    // in either state. The slices are kept.
    if (m_semState.isOn() && ampt)
        ampt->setRefLevel(m_refLevel);
    emit showSem();
    if (ampt)
        ampt->refInputSlot(m_refLevel.dbmText(), 0);
}

// ---- reference channel

void SEM::setChannelIBW(double hz)
{
    refreshLimits();
    // The IBW gives way to the span here, and the span to the IBW in setChannelSpan. With 3 MHz in
    // 5 MHz, an IBW of 8 MHz becomes 5, while a span of 2 MHz becomes 3.
    m_channelIBW = hertz(std::min(clampedFrequency(hz), m_channelSpan.toDouble()));
    emit showChannel();
    emit showState();
}

void SEM::setChannelSpan(double hz)
{
    refreshLimits();
    m_channelSpan = hertz(std::max(clampedFrequency(hz), m_channelIBW.toDouble()));
    // Linking comes before the RBW, because it can hand back another span and the automatic RBW
    // has to follow the final one.
    const bool offsetsMoved = linkOffsets(SemOffsets::Linking::StartsFollow);
    followChannelSpanWithRbw();
    m_skip = true;
    clearResults();
    emit showChannel();
    if (offsetsMoved)
        emit showOffset();
}

bool SEM::linkOffsets(SemOffsets::Linking mode)
{
    // link works on a local copy of the span, which is stored back afterwards in case it was
    // changed.
    double span = m_channelSpan.toDouble();
    const bool moved = m_offsets.link(mode, span);
    m_channelSpan = hertz(span);
    return moved;
}

void SEM::setChannelRbw(double hz)
{
    setChannelRbwIndex(SemRbwList::indexFor(hz, m_channelRbwIndex));
}

void SEM::setChannelRbwIndex(int index)
{
    // Choosing an RBW by hand ends its coupling to the span.
    m_channelRbwAuto.setAuto(false);
    storeChannelRbwIndex(SemRbwList::moved(index, 0));
    emit showChannel();
}

// Index and frequency are stored together so they cannot disagree. The auto flag is left alone,
// which lets followChannelSpanWithRbw store through here without ending auto.
void SEM::storeChannelRbwIndex(int index)
{
    m_channelRbwIndex = index;
    m_channelRbw = hertz(SemRbwList::value(index));
    m_skip = true;
    clearResults();
}

void SEM::followChannelSpanWithRbw()
{
    // The rate is a divisor, so zero or less switches the following off. At a rate of 100, a 5 MHz
    // span would ask the list for 50 kHz.
    if (m_channelRbwAuto.isAuto() && DeviceLimits::RBW_SPAN_AUTO_RATE > 0)
        storeChannelRbwIndex(SemRbwList::indexFor(
            m_channelSpan.toDouble() / DeviceLimits::RBW_SPAN_AUTO_RATE, m_channelRbwIndex));
}

void SEM::setChannelRbwAuto(bool on)
{
    m_channelRbwAuto.setAuto(on);
    // Turning auto on applies the coupling at once; turning it off keeps the present RBW.
    if (on)
        followChannelSpanWithRbw();
    emit showChannel();
}

void SEM::setChannelMeasRefType(bool totalPower)
{
    m_channelMeasRefType.setTotalPwr(totalPower);
    emit showChannel();
}

void SEM::setChannelTotalPwr(double level)
{
    // A level entered by hand ends auto, as it does for the PSD.
    m_channelTotalPwrAuto.setAuto(false);
    refreshLimits();
    m_channelTotalPwr = dbm(clampedLevel(level));
    emit showChannel();
    emit showState();
}

void SEM::setChannelTotalPwrAuto(bool on)
{
    // Changes the flag alone; the stored level stays.
    m_channelTotalPwrAuto.setAuto(on);
    emit showChannel();
}

void SEM::setChannelPsd(double dbmPerHz)
{
    m_channelPsdAuto.setAuto(false);
    refreshLimits();
    m_channelPsd = dbm(clampedLevel(dbmPerHz));
    emit showChannel();
    emit showState();
}

void SEM::setChannelPsdAuto(bool on)
{
    m_channelPsdAuto.setAuto(on);
    emit showChannel();
}

// ---- offsets

FreqVariant SEM::selectRbw() const
{
    // Offsets store just the list index, so the frequency is looked up when asked for.
    return hertz(SemRbwList::value(m_offsets.rbwIndex.value(m_selectedOffset)));
}

void SEM::selectOffset(int index)
{
    // An index out of range selects offset 0 rather than the nearest one.
    m_selectedOffset = index >= 0 && index < OffsetCount ? index : 0;
    recomputeStopCouplings();
    emit showOffset();
}

void SEM::setOffsetLimitOn(bool on)
{
    const int k = m_selectedOffset;
    // Switching off a limit that is already off emits no signal; switching on always stores and
    // reports.
    if (!on && !m_offsets.on.value(k).isOn())
        return;
    m_offsets.on[k] = SwitchVariant(on ? 1 : 0);
    emit showOffset();
}

void SEM::setOffsetStopFreq(double hz)
{
    refreshLimits();
    const int k = m_selectedOffset;
    // A stop below its own start is raised to the start, so the width used for the automatic RBW
    // is not negative.
    m_offsets.stop[k] = hertz(std::max(clampedFrequency(hz), m_offsets.startOf(k)));
    linkOffsets(SemOffsets::Linking::StartsFollow);
    followOffsetWidthWithRbw();
    m_skip = true;
    clearResults();
    emit showOffset();
}

void SEM::setOffsetStartFreq(double hz)
{
    refreshLimits();
    const int k = m_selectedOffset;
    const double start = clampedFrequency(hz);
    // The stop is moved up first to keep start <= stop: a start of 8 MHz with a stop at 6 puts
    // both at 8. That call also links, clears and emits showOffset, so the signal comes twice in
    // this case.
    if (start > m_offsets.stopOf(k))
        setOffsetStopFreq(start);
    m_offsets.start[k] = hertz(start);
    const double spanBefore = m_channelSpan.toDouble();
    linkOffsets(SemOffsets::Linking::SpanFollows);
    followOffsetWidthWithRbw();
    m_skip = true;
    clearResults();
    emit showOffset();
    // Linking from a start can change the channel span, and the channel display is told just when
    // it did.
    if (m_channelSpan.toDouble() != spanBefore)
        emit showChannel();
}

void SEM::setSelectRbw(double hz)
{
    setSelectRbwIndex(SemRbwList::indexFor(hz, m_offsets.rbwIndex.value(m_selectedOffset)));
}

void SEM::setSelectRbwIndex(int index)
{
    // Ends auto for the selected offset; the others keep their own flags.
    m_offsets.rbwAuto[m_selectedOffset] = AutoVariant(0);
    storeOffsetRbwIndex(SemRbwList::moved(index, 0));
    emit showOffset();
}

void SEM::storeOffsetRbwIndex(int index)
{
    m_offsets.rbwIndex[m_selectedOffset] = index;
    m_skip = true;
    clearResults();
}

void SEM::followOffsetWidthWithRbw()
{
    const int k = m_selectedOffset;
    if (!m_offsets.rbwAuto.value(k).isAuto() || DeviceLimits::RBW_SPAN_AUTO_RATE <= 0)
        return;
    // Must run after linking, when start and stop are final. An offset from 6 to 10 MHz is 4 MHz
    // wide and at a rate of 100 would ask for 40 kHz.
    const double width = m_offsets.stopOf(k) - m_offsets.startOf(k);
    storeOffsetRbwIndex(SemRbwList::indexFor(width / DeviceLimits::RBW_SPAN_AUTO_RATE,
                                             m_offsets.rbwIndex.value(k)));
}

void SEM::setSelectRbwAuto(bool on)
{
    m_offsets.rbwAuto[m_selectedOffset] = AutoVariant(on ? 1 : 0);
    if (on)
        followOffsetWidthWithRbw();
    emit showOffset();
}

void SEM::setAbsStart(double level)
{
    refreshLimits();
    const int k = m_selectedOffset;
    m_offsets.absStart[k] = dbm(clampedLevel(level));
    // A coupled stop takes the clamped start. A manual one stays put, and the start may lie on
    // either side of it.
    if (m_absStopAuto.isAuto())
        m_offsets.absStop[k] = m_offsets.absStart.value(k);
    emit showOffset();
}

void SEM::setAbsStop(double level)
{
    m_absStopAuto.setAuto(false);
    refreshLimits();
    m_offsets.absStop[m_selectedOffset] = dbm(clampedLevel(level));
    emit showOffset();
}

void SEM::setAbsStopAuto(bool on)
{
    m_absStopAuto.setAuto(on);
    // Coupling overwrites the stop at once, so a level entered by hand earlier is lost. Turning
    // auto off leaves both levels equal.
    if (on)
        m_offsets.absStop[m_selectedOffset] = m_offsets.absStart.value(m_selectedOffset);
    emit showOffset();
}

void SEM::setRelStart(double db)
{
    refreshLimits();
    const int k = m_selectedOffset;
    // Relative levels are in dB but share the type and the limits of the absolute ones, so the
    // number is held as a dBm value.
    m_offsets.relStart[k] = dbm(clampedLevel(db));
    if (m_relStopAuto.isAuto())
        m_offsets.relStop[k] = m_offsets.relStart.value(k);
    emit showOffset();
}

void SEM::setRelStop(double db)
{
    m_relStopAuto.setAuto(false);
    refreshLimits();
    m_offsets.relStop[m_selectedOffset] = dbm(clampedLevel(db));
    emit showOffset();
}

void SEM::setRelStopAuto(bool on)
{
    m_relStopAuto.setAuto(on);
    if (on)
        m_offsets.relStop[m_selectedOffset] = m_offsets.relStart.value(m_selectedOffset);
    emit showOffset();
}

void SEM::setPassfailMask(bool absolute)
{
    m_passfailMask.setAbsolute(absolute);
    emit showOffset();
}

void SEM::setOffsetSwitches(bool on0, bool on1, bool on2, bool on3, bool on4)
{
    // Replaces the switches together without a signal or clearing results; the caller has to emit
    // showOffset.
    const bool on[OffsetCount] = {on0, on1, on2, on3, on4};
    for (int k = 0; k < OffsetCount; ++k)
        m_offsets.on[k] = SwitchVariant(on[k] ? 1 : 0);
}
