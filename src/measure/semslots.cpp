// The slots of SEM that the panels bind: each hands its value to the
// setter that holds the rules.

#include "measure/sem.h"

#include "measure/semrbwlist.h"

// ---- configuration and the switches

void SEM::semConfigTypeSlot(int index)
{
    // Stored before the signals, because directly connected receivers run inside the emit and may
    // read it.
    m_configType = index;
    emit showConfig();
    emit showChannel();
    emit showOffset();
}

// Takes no value and flips the present state, as the three slots after it do, so a second call
// undoes the first.
void SEM::channelRbwAutoSwitchSlot()
{
    setChannelRbwAuto(!m_channelRbwAuto.isAuto());
}

void SEM::channelMeasRefTypeSlot()
{
    setChannelMeasRefType(!m_channelMeasRefType.isOn());
}

void SEM::channelTotalPwrSwitchSlot()
{
    setChannelTotalPwrAuto(!m_channelTotalPwrAuto.isAuto());
}

void SEM::channelPsdSwitchSlot()
{
    setChannelPsdAuto(!m_channelPsdAuto.isAuto());
}

// Decides which offset the start, stop, RBW and limit slots below work on.
void SEM::selectOffsetSlot(int index)
{
    selectOffset(index);
}

// Unlike the channel's switches, those of an offset receive the wanted state, so repeating a call
// asks for the same state again.
void SEM::offsetLimitOnSwitchSlot(bool value)
{
    setOffsetLimitOn(value);
}

void SEM::selectRbwAutoSwitchSlot(bool value)
{
    setSelectRbwAuto(value);
}

void SEM::absStopAutoSwitchSlot(bool value)
{
    setAbsStopAuto(value);
}

void SEM::relStopAutoSwitchSlot(bool value)
{
    setRelStopAuto(value);
}

// Any index but 0 switches it on. paintMask then draws the absolute limits; with 0 it draws the
// relative ones.
void SEM::passfailMaskSlot(int index)
{
    setPassfailMask(index != 0);
}

// ---- the numeric slots

void SEM::centerFreqStepSlot(bool up)
{
    // The helper gets the present value and the setter to call with the new one. This pattern
    // repeats for the other step and wheel slots, except those of the RBWs, which move by list
    // index.
    stepValue(m_centerFreq.toDouble(), up, &SEM::setCenterFreq);
}

void SEM::centerFreqWheelSlot(int count)
{
    wheelValue(m_centerFreq.toDouble(), count, &SEM::setCenterFreq);
}

void SEM::centerFreqInputSlot(QString value, signed char unit)
{
    inputFrequency(value, unit, &SEM::setCenterFreq);
}

// Text that comes without a unit is passed on with unit code 0, so both overloads take one path.
// The other inputs do the same.
void SEM::centerFreqInputSlot(QString value)
{
    centerFreqInputSlot(value, 0);
}

void SEM::refLevelStepSlot(bool up)
{
    stepValue(m_refLevel.toDouble(), up, &SEM::setRefLevel);
}

void SEM::refLevelWheelSlot(int count)
{
    wheelValue(m_refLevel.toDouble(), count, &SEM::setRefLevel);
}

// Levels go through inputLevel and frequencies through inputFrequency; the unit code is read by
// the helper, so the two must not be swapped.
void SEM::refLevelInputSlot(QString value, signed char unit)
{
    inputLevel(value, unit, &SEM::setRefLevel);
}

void SEM::refLevelInputSlot(QString value)
{
    refLevelInputSlot(value, 0);
}

void SEM::channelIBWStepSlot(bool up)
{
    stepValue(m_channelIBW.toDouble(), up, &SEM::setChannelIBW);
}

void SEM::channelIBWWheelSlot(int count)
{
    wheelValue(m_channelIBW.toDouble(), count, &SEM::setChannelIBW);
}

void SEM::channelIBWInputSlot(QString value, signed char unit)
{
    inputFrequency(value, unit, &SEM::setChannelIBW);
}

void SEM::channelIBWInputSlot(QString value)
{
    channelIBWInputSlot(value, 0);
}

// The channel span also sets how wide paintMask draws the channel, as its share of the measurement
// span.
void SEM::channelSpanStepSlot(bool up)
{
    stepValue(m_channelSpan.toDouble(), up, &SEM::setChannelSpan);
}

void SEM::channelSpanWheelSlot(int count)
{
    wheelValue(m_channelSpan.toDouble(), count, &SEM::setChannelSpan);
}

void SEM::channelSpanInputSlot(QString value, signed char unit)
{
    inputFrequency(value, unit, &SEM::setChannelSpan);
}

void SEM::channelSpanInputSlot(QString value)
{
    channelSpanInputSlot(value, 0);
}

// Moves by one entry of the list instead of a fixed amount: up from 1 kHz gives 3 kHz, then 5 kHz.
// At either end the index stays where it is.
void SEM::channelRbwStepSlot(bool up)
{
    setChannelRbwIndex(SemRbwList::moved(m_channelRbwIndex, up ? 1 : -1));
}

// `count` may be negative and may overshoot: 3 entries up from index 17 stop at 18, which is 1
// MHz.
void SEM::channelRbwWheelSlot(int count)
{
    setChannelRbwIndex(SemRbwList::moved(m_channelRbwIndex, count));
}

// A typed bandwidth is a frequency that need not be in the list, so it goes to setChannelRbw and
// not to the index setter.
void SEM::channelRbwInputSlot(QString value, signed char unit)
{
    inputFrequency(value, unit, &SEM::setChannelRbw);
}

void SEM::channelRbwInputSlot(QString value)
{
    channelRbwInputSlot(value, 0);
}

// The total power is the base of the relative limits, so a change here also shifts their lines in
// the plot.
void SEM::channelTotalPwrStepSlot(bool up)
{
    stepValue(m_channelTotalPwr.toDouble(), up, &SEM::setChannelTotalPwr);
}

void SEM::channelTotalPwrWheelSlot(int count)
{
    wheelValue(m_channelTotalPwr.toDouble(), count, &SEM::setChannelTotalPwr);
}

void SEM::channelTotalPwrInputSlot(QString value, signed char unit)
{
    inputLevel(value, unit, &SEM::setChannelTotalPwr);
}

void SEM::channelTotalPwrInputSlot(QString value)
{
    channelTotalPwrInputSlot(value, 0);
}

void SEM::channelPsdStepSlot(bool up)
{
    stepValue(m_channelPsd.toDouble(), up, &SEM::setChannelPsd);
}

void SEM::channelPsdWheelSlot(int count)
{
    wheelValue(m_channelPsd.toDouble(), count, &SEM::setChannelPsd);
}

void SEM::channelPsdInputSlot(QString value, signed char unit)
{
    inputLevel(value, unit, &SEM::setChannelPsd);
}

void SEM::channelPsdInputSlot(QString value)
{
    channelPsdInputSlot(value, 0);
}

// Reads and sets the start of the selected offset. paintMask skips an offset whose start is not
// below its stop.
void SEM::startFreqStepSlot(bool up)
{
    stepValue(offsetStartFreq().toDouble(), up, &SEM::setOffsetStartFreq);
}

void SEM::startFreqWheelSlot(int count)
{
    wheelValue(offsetStartFreq().toDouble(), count, &SEM::setOffsetStartFreq);
}

void SEM::startFreqInputSlot(QString value, signed char unit)
{
    inputFrequency(value, unit, &SEM::setOffsetStartFreq);
}

void SEM::startFreqInputSlot(QString value)
{
    startFreqInputSlot(value, 0);
}

void SEM::stopFreqStepSlot(bool up)
{
    stepValue(offsetStopFreq().toDouble(), up, &SEM::setOffsetStopFreq);
}

void SEM::stopFreqWheelSlot(int count)
{
    wheelValue(offsetStopFreq().toDouble(), count, &SEM::setOffsetStopFreq);
}

void SEM::stopFreqInputSlot(QString value, signed char unit)
{
    inputFrequency(value, unit, &SEM::setOffsetStopFreq);
}

void SEM::stopFreqInputSlot(QString value)
{
    stopFreqInputSlot(value, 0);
}

// The index comes from the selected offset's entry, and setSelectRbwIndex stores for that same
// offset.
void SEM::selectRbwStepSlot(bool up)
{
    setSelectRbwIndex(SemRbwList::moved(m_offsets.rbwIndex.value(m_selectedOffset), up ? 1 : -1));
}

void SEM::selectRbwWheelSlot(int count)
{
    setSelectRbwIndex(SemRbwList::moved(m_offsets.rbwIndex.value(m_selectedOffset), count));
}

void SEM::selectRbwInputSlot(QString value, signed char unit)
{
    inputFrequency(value, unit, &SEM::setSelectRbw);
}

void SEM::selectRbwInputSlot(QString value)
{
    selectRbwInputSlot(value, 0);
}

// The start is the limit at the offset's edge nearest the channel, on both sides of the centre.
void SEM::absStartStepSlot(bool up)
{
    stepValue(absStart().toDouble(), up, &SEM::setAbsStart);
}

void SEM::absStartWheelSlot(int count)
{
    wheelValue(absStart().toDouble(), count, &SEM::setAbsStart);
}

void SEM::absStartInputSlot(QString value, signed char unit)
{
    inputLevel(value, unit, &SEM::setAbsStart);
}

void SEM::absStartInputSlot(QString value)
{
    absStartInputSlot(value, 0);
}

// The stop is the limit at the outer edge; paintMask draws a line from the start level to this
// one.
void SEM::absStopStepSlot(bool up)
{
    stepValue(absStop().toDouble(), up, &SEM::setAbsStop);
}

void SEM::absStopWheelSlot(int count)
{
    wheelValue(absStop().toDouble(), count, &SEM::setAbsStop);
}

void SEM::absStopInputSlot(QString value, signed char unit)
{
    inputLevel(value, unit, &SEM::setAbsStop);
}

void SEM::absStopInputSlot(QString value)
{
    absStopInputSlot(value, 0);
}

// A difference to the channel's total power: with 10 dBm there, a start of -30 stands for -20 dBm.
void SEM::relStartStepSlot(bool up)
{
    stepValue(relStart().toDouble(), up, &SEM::setRelStart);
}

void SEM::relStartWheelSlot(int count)
{
    wheelValue(relStart().toDouble(), count, &SEM::setRelStart);
}

// Typed differences pass through the same inputLevel as absolute levels, since both are held in
// one type.
void SEM::relStartInputSlot(QString value, signed char unit)
{
    inputLevel(value, unit, &SEM::setRelStart);
}

void SEM::relStartInputSlot(QString value)
{
    relStartInputSlot(value, 0);
}

// Steps the difference itself; the level it stands for also moves with the total power.
void SEM::relStopStepSlot(bool up)
{
    stepValue(relStop().toDouble(), up, &SEM::setRelStop);
}

void SEM::relStopWheelSlot(int count)
{
    wheelValue(relStop().toDouble(), count, &SEM::setRelStop);
}

void SEM::relStopInputSlot(QString value, signed char unit)
{
    inputLevel(value, unit, &SEM::setRelStop);
}

void SEM::relStopInputSlot(QString value)
{
    relStopInputSlot(value, 0);
}
