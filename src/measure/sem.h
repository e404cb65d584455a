#pragma once

#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/switchvariant.h"
#include "core/values/switchvariants.h"
#include "measure/semmaskrow.h"
#include "measure/semoffsets.h"
#include "model/settings/spectrumbase.h"

#include <QRect>
#include <QStringList>
#include <QVector>

#include <array>

class AnalyseTraceData;
class BaseSpectrumData;
class InstrumentSnapshot;
class PaintKey;
class QPainter;
class QTimer;
class SemSweepAxis;
class SweepWait;
class Trace;

// The spectrum emission mask of the analysis mode: a reference channel
// around the centre and five offset segments on either side of it, each
// with an absolute and a relative limit line, or the mask of a standard
// (3GPP, 802.11b/g/n, 802.16) loaded over them. This object holds the
// settings, the slots that edit them with their clamps and couplings, the
// standard masks, and the measurement: while it is on, a 100 ms timer starts
// a tick that sweeps the span that holds every usable offset, takes the
// reference power over the channel's integration bandwidth and tests each
// offset's two sides against its limit line, one result row per offset;
// each part of the tick goes on when its sweep has ended, and a sweep that
// outlasts its bound switches the mask off with a message. Switching off
// gives the instrument back the settings it had. Frequencies in Hz, levels
// in dBm, relative limits in dB. GUI thread only.
// The definition is split by concern: sem.cpp holds the settings and their
// rules, semslots.cpp the slots the panels bind, semstandards.cpp the
// standard masks (the tables themselves are SemGppMasks and SemIeeeMasks),
// semmeasurement.cpp the switch and the tick, semoverlay.cpp the mask drawn
// over the plot and semrecord.cpp the record in the user preset block.
class SEM : public SpectrumBase
{
    Q_OBJECT
public:
    enum ConfigType
    {
        UserOffsets = 0,
        ThreeGpp = 1,
        Ieee80211b = 2,
        Ieee80211g = 3,
        Ieee80211n = 4,
        Ieee80216 = 5
    };
    static constexpr int OffsetCount = SemOffsets::Count;
    // Bytes of its record in the suite's part of the user preset block.
    static constexpr int RecordSize = 456;
    static constexpr int TickIntervalMs = 100;

    // data: the analysis mode's settings groups; traces: its traces; neither owned.
    SEM(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);
    ~SEM() override;

    SwitchVariant semState() const { return m_semState; }
    // On: the instrument's settings kept, results cleared, a linear
    // frequency axis, the selected trace to clear write, the centre and
    // reference level sent and the tick started. Off: the tick stopped, the
    // standards switched off, a tick in progress ended and the kept settings
    // sent back. Off while off does nothing.
    void setSemState(const SwitchVariant &state);
    // The settings kept at switch-on are not sent back: a preset or a loaded
    // file is about to set them.
    void forgetInstrumentState();
    // Off, standards off, defaults, and every panel told.
    void preset();
    // The record (RecordSize bytes) in the suite's part of the user preset block.
    void saveState(char *record) const;
    // The switch a record holds, and that switch turned off.
    static bool storedOn(const char *record);
    static void storeOff(char *record);
    // Option indices are applied before the standard switches, so a stored
    // standard builds its mask from its own options.
    void loadState(const char *record);
    // The channel, the offsets' slices and their limit lines over the plot.
    void paintMask(QPainter *painter, const QRect &plotRect);
    // Everything paintMask() reads besides the rectangle, for a view that
    // repaints only when it changed.
    void addPaintInputs(PaintKey &key) const;

    // Twice the outermost stop of the offsets that are on and wider than
    // nothing; 0 when there is none.
    double measurementSpan() const;
    // A tick is between its first command and its end.
    bool isTickRunning() const { return m_tickRunning; }

    int configType() const { return m_configType; }
    FreqVariant centerFreq() const { return m_centerFreq; }
    AmptVariant refLevel() const { return m_refLevel; }
    FreqVariant channelIBW() const { return m_channelIBW; }
    FreqVariant channelSpan() const { return m_channelSpan; }
    FreqVariant channelRbw() const { return m_channelRbw; }
    int channelRbwIndex() const { return m_channelRbwIndex; }
    AutoVariant channelRbwAuto() const { return m_channelRbwAuto; }
    MeasRefTypeVariant channelMeasRefType() const { return m_channelMeasRefType; }
    AmptVariant channelTotalPwr() const { return m_channelTotalPwr; }
    AutoVariant channelTotalPwrAuto() const { return m_channelTotalPwrAuto; }
    // dBm/Hz.
    AmptVariant channelPsd() const { return m_channelPsd; }
    AutoVariant channelPsdAuto() const { return m_channelPsdAuto; }

    // The offset (0..4) that the offset slots edit; the offset accessors
    // read its entries.
    int selectedOffset() const { return m_selectedOffset; }
    SwitchVariant offsetLimitOn() const { return m_offsets.on.value(m_selectedOffset); }
    FreqVariant offsetStartFreq() const { return m_offsets.start.value(m_selectedOffset); }
    FreqVariant offsetStopFreq() const { return m_offsets.stop.value(m_selectedOffset); }
    FreqVariant selectRbw() const;
    AutoVariant selectRbwAuto() const { return m_offsets.rbwAuto.value(m_selectedOffset); }
    AmptVariant absStart() const { return m_offsets.absStart.value(m_selectedOffset); }
    AmptVariant absStop() const { return m_offsets.absStop.value(m_selectedOffset); }
    AutoVariant absStopAuto() const { return m_absStopAuto; }
    AmptVariant relStart() const { return m_offsets.relStart.value(m_selectedOffset); }
    AmptVariant relStop() const { return m_offsets.relStop.value(m_selectedOffset); }
    AutoVariant relStopAuto() const { return m_relStopAuto; }
    AbsRelVariant passfailMask() const { return m_passfailMask; }
    // Every offset, for the measurement, the overlay and the saved state.
    const SemOffsets &offsets() const { return m_offsets; }
    QMap<int, SwitchVariant> lowerPassFail() const { return m_offsets.lowerPassFail; }
    QMap<int, SwitchVariant> upperPassFail() const { return m_offsets.upperPassFail; }
    // Trace points inside the channel span; two points of -1e20 until measured.
    const QVector<double> &channelSlice() const { return m_channelSlice; }
    // Set by the changes that invalidate the sweep in progress.
    bool skipFlag() const { return m_skip; }

    SwitchVariant threeGppState() const { return standard(ThreeGppMask); }
    DuplexModeVariant duplexMode() const { return m_duplexMode; }
    TransmissionVariant fddTransmission() const { return m_fddTransmission; }
    TransmissionVariant tddTransmission() const { return m_tddTransmission; }
    // Positions in SemOptionTexts' lists; -1 after a text not in them.
    int gppMaxOutPwr() const { return m_gppMaxOutPwr; }
    int fddAddMaxOutPwr() const { return m_fddAddMaxOutPwr; }
    int chipRate() const { return m_chipRate; }
    int tddMaxOutPwr() const { return m_tddMaxOutPwr; }
    SwitchVariant ieee80211bState() const { return standard(Ieee80211bMask); }
    SwitchVariant ieee80211gState() const { return standard(Ieee80211gMask); }
    int ieee80211gMod() const { return m_ieee80211gMod; }
    SwitchVariant ieee80211nState() const { return standard(Ieee80211nMask); }
    int ieee80211nCbw() const { return m_ieee80211nCbw; }
    SwitchVariant ieee80216State() const { return standard(Ieee80216Mask); }
    int ieee80216Ch() const { return m_ieee80216Ch; }

    // The setters behind the slots, with their clamps and couplings.
    void setCenterFreq(double hz);
    void setRefLevel(double dbm);
    void setChannelIBW(double hz);
    void setChannelSpan(double hz);
    // Takes the RBW list entry for `hz` and switches channel RBW auto to Man.
    void setChannelRbw(double hz);
    void setChannelRbwIndex(int index);
    void setChannelRbwAuto(bool on);
    void setChannelMeasRefType(bool totalPower);
    void setChannelTotalPwr(double dbm);
    void setChannelTotalPwrAuto(bool on);
    void setChannelPsd(double dbmPerHz);
    void setChannelPsdAuto(bool on);
    // An index outside 0..4 selects offset 0.
    void selectOffset(int index);
    void setOffsetLimitOn(bool on);
    void setOffsetStartFreq(double hz);
    void setOffsetStopFreq(double hz);
    void setSelectRbw(double hz);
    void setSelectRbwIndex(int index);
    void setSelectRbwAuto(bool on);
    void setAbsStart(double dbm);
    void setAbsStop(double dbm);
    void setAbsStopAuto(bool on);
    void setRelStart(double db);
    void setRelStop(double db);
    void setRelStopAuto(bool on);
    void setPassfailMask(bool absolute);
    // At most one standard is on: switching one on switches the others off
    // and loads its mask; switching one off restores the defaults.
    void setThreeGppState(const SwitchVariant &state) { setStandard(ThreeGppMask, state); }
    void setIeee80211bState(const SwitchVariant &state) { setStandard(Ieee80211bMask, state); }
    void setIeee80211gState(const SwitchVariant &state) { setStandard(Ieee80211gMask, state); }
    void setIeee80211nState(const SwitchVariant &state) { setStandard(Ieee80211nMask, state); }
    void setIeee80216State(const SwitchVariant &state) { setStandard(Ieee80216Mask, state); }
    // The on switches of offsets 0..4.
    void setOffsetSwitches(bool on0, bool on1, bool on2, bool on3, bool on4);

signals:
    // Before the switch goes on, so that what cannot run beside it goes off first.
    void switchingOn();
    void showWidget(bool isShow);
    // IBW, total power or PSD changed.
    void showState();
    // Switch, centre, reference level.
    void showSem();
    // Configuration type, standard switches and their options.
    void showConfig();
    void showChannel();
    // The selected offset, its fields and the pass/fail mask type.
    void showOffset();
    // 3GPP duplex mode, transmissions, power classes and chip rate.
    void showDuplex();
    // One result row; num is the offset number + 1.
    void updateTable(uchar num, QStringList dats);

public slots:
    void semSwitchSlot(bool value);
    // Starts one measurement pass; the timer's slot. Nothing while one runs.
    void measSem();
    // Any integer is stored; only the ConfigType values mean something.
    void semConfigTypeSlot(int index);
    // Switches the standard that the configuration type names.
    void semMaskSwitchSlot(bool value);
    void semResetSlot();

    void centerFreqStepSlot(bool up);
    void centerFreqWheelSlot(int count);
    void centerFreqInputSlot(QString value, signed char unit);
    void centerFreqInputSlot(QString value);
    void refLevelStepSlot(bool up);
    void refLevelWheelSlot(int count);
    void refLevelInputSlot(QString value, signed char unit);
    void refLevelInputSlot(QString value);

    void channelIBWStepSlot(bool up);
    void channelIBWWheelSlot(int count);
    void channelIBWInputSlot(QString value, signed char unit);
    void channelIBWInputSlot(QString value);
    void channelSpanStepSlot(bool up);
    void channelSpanWheelSlot(int count);
    void channelSpanInputSlot(QString value, signed char unit);
    void channelSpanInputSlot(QString value);
    void channelRbwStepSlot(bool up);
    void channelRbwWheelSlot(int count);
    void channelRbwInputSlot(QString value, signed char unit);
    void channelRbwInputSlot(QString value);
    void channelRbwAutoSwitchSlot();
    void channelMeasRefTypeSlot();
    void channelTotalPwrStepSlot(bool up);
    void channelTotalPwrWheelSlot(int count);
    void channelTotalPwrInputSlot(QString value, signed char unit);
    void channelTotalPwrInputSlot(QString value);
    void channelTotalPwrSwitchSlot();
    void channelPsdStepSlot(bool up);
    void channelPsdWheelSlot(int count);
    void channelPsdInputSlot(QString value, signed char unit);
    void channelPsdInputSlot(QString value);
    void channelPsdSwitchSlot();

    void selectOffsetSlot(int index);
    void offsetLimitOnSwitchSlot(bool value);
    void startFreqStepSlot(bool up);
    void startFreqWheelSlot(int count);
    void startFreqInputSlot(QString value, signed char unit);
    void startFreqInputSlot(QString value);
    void stopFreqStepSlot(bool up);
    void stopFreqWheelSlot(int count);
    void stopFreqInputSlot(QString value, signed char unit);
    void stopFreqInputSlot(QString value);
    void selectRbwStepSlot(bool up);
    void selectRbwWheelSlot(int count);
    void selectRbwInputSlot(QString value, signed char unit);
    void selectRbwInputSlot(QString value);
    void selectRbwAutoSwitchSlot(bool value);
    void absStartStepSlot(bool up);
    void absStartWheelSlot(int count);
    void absStartInputSlot(QString value, signed char unit);
    void absStartInputSlot(QString value);
    void absStopStepSlot(bool up);
    void absStopWheelSlot(int count);
    void absStopInputSlot(QString value, signed char unit);
    void absStopInputSlot(QString value);
    void absStopAutoSwitchSlot(bool value);
    void relStartStepSlot(bool up);
    void relStartWheelSlot(int count);
    void relStartInputSlot(QString value, signed char unit);
    void relStartInputSlot(QString value);
    void relStopStepSlot(bool up);
    void relStopWheelSlot(int count);
    void relStopInputSlot(QString value, signed char unit);
    void relStopInputSlot(QString value);
    void relStopAutoSwitchSlot(bool value);
    // 0 relative, any other index absolute.
    void passfailMaskSlot(int index);

    // Standard selection. The text slots store the text's position in its
    // list (-1 when it is not there) and rebuild the mask only for a text
    // they found.
    void threeGppPressSlot();
    // 0 TDD, any other index FDD.
    void gppDuplexModeSwitchSlot(int index);
    // True: base station.
    void gppTransmissionSwitchSlot(bool value);
    void gppMaxOutPwrSwitchSlot(QString state);
    void fddAddMaxOutPwrSwitchSlot(QString state);
    void chipRateSwitchSlot(QString state);
    void eight02_11bPressSlot();
    void eight02_11gPressSlot();
    void eight02_11gModPressSlot(QString state);
    void eight02_11nPressSlot();
    void eight02_11nCBWPressSlot(QString state);
    void eight02_16PressSlot();
    void eight02_16ChPressSlot(QString state);

    // The builders write a standard's mask straight into the settings: no
    // clamping, linking or RBW recomputation. Each does nothing unless its
    // standard is on (and, for FDD and TDD, the duplex mode is its own).
    void meas3GppMask();
    void meas3GppFddMask();
    void meas3GppTddMask();
    void meas802_11bMask();
    void meas802_11gMask();
    void meas802_11nMask();
    void meas802_16Mask();

private:
    enum Standard
    {
        ThreeGppMask,
        Ieee80211bMask,
        Ieee80211gMask,
        Ieee80211nMask,
        Ieee80216Mask,
        StandardCount
    };
    using ValueSetter = void (SEM::*)(double);

    SwitchVariant standard(Standard which) const { return m_standards[std::size_t(which)]; }
    void setStandard(Standard which, const SwitchVariant &state);
    void buildStandard(Standard which);
    void switchStandardsOff();

    // The scalar and offset defaults, results cleared; no signal.
    void applyDefaults();
    void clearResults();
    void recomputeStopCouplings();
    void refreshLimits();
    double clampedFrequency(double hz) const;
    double clampedLevel(double dbm) const;

    // Steps and wheel notches are a tenth and a hundredth of the value,
    // with its sign: 0 stays 0.
    void stepValue(double current, bool up, ValueSetter set);
    void wheelValue(double current, int count, ValueSetter set);
    // A text that does not read as a value changes nothing and makes the
    // panel show the old one again.
    void inputFrequency(const QString &text, signed char unit, ValueSetter set);
    void inputLevel(const QString &text, signed char unit, ValueSetter set);

    void storeChannelRbwIndex(int index);
    void followChannelSpanWithRbw();
    void storeOffsetRbwIndex(int index);
    void followOffsetWidthWithRbw();
    // True when an offset's edge or the channel span moved.
    bool linkOffsets(SemOffsets::Linking mode);

    void storeFddTransmission(bool bs);
    void storeTddTransmission(bool bs);
    // The reference quantity and pass/fail type of the 802 masks, then the
    // row's channel and offsets; a null row writes only the former.
    void writeIeeeMask(const SemMaskRow *row);
    void writeRow(const SemMaskRow &row);
    void writeChannel(const SemMaskRow::Channel &channel);
    // The mask's values are all written: the panels re-read them.
    void showMaskWritten();

    Trace *selectedTrace() const;
    QVector<double> selectedPoints() const;
    void sendRbw(double hz);
    // The points of a sweep of `span` around the analysis mode's centre.
    SemSweepAxis sweepAxis(int points, double span) const;
    double sweepCentre() const;
    // The channel slice of `points` for span S, and the total power and
    // PSD within the integration bandwidth while they are measured.
    void measureChannel(const QVector<double> &points, double span);
    // Offset k's slices of `points` for span S, both sides tested.
    void measureOffset(int k, const QVector<double> &points, double span);
    QStringList resultRow(int k) const;
    // The tick's parts: the channel sweep, then one sweep per offset that
    // is on, each started here and taken in onSweep.
    void startTick();
    void waitForSweep();
    void onSweep();
    void onWaitTimedOut();
    // The next offset that is on after the one measured, or the tick's end.
    void nextOffset();
    void endTick();
    void applyOptionIndices(const char *record);
    void applyOffsets(const char *record);

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;

    SwitchVariant m_semState{0};
    int m_configType = UserOffsets;
    FreqVariant m_centerFreq;
    AmptVariant m_refLevel;
    FreqVariant m_channelIBW;
    FreqVariant m_channelSpan;
    FreqVariant m_channelRbw;
    int m_channelRbwIndex = 0;
    AutoVariant m_channelRbwAuto{1};
    MeasRefTypeVariant m_channelMeasRefType{1};
    AmptVariant m_channelTotalPwr;
    AutoVariant m_channelTotalPwrAuto{1};
    AmptVariant m_channelPsd;
    AutoVariant m_channelPsdAuto{1};
    int m_selectedOffset = 0;
    AutoVariant m_absStopAuto{0};
    AutoVariant m_relStopAuto{0};
    AbsRelVariant m_passfailMask{1};
    DuplexModeVariant m_duplexMode{1};
    TransmissionVariant m_fddTransmission{1};
    TransmissionVariant m_tddTransmission{1};
    int m_gppMaxOutPwr = 0;
    int m_fddAddMaxOutPwr = 0;
    int m_chipRate = 0;
    int m_tddMaxOutPwr = 0;
    int m_ieee80211gMod = 0;
    int m_ieee80211nCbw = 0;
    int m_ieee80216Ch = 0;
    std::array<SwitchVariant, StandardCount> m_standards;
    bool m_skip = false;
    // A tick lasts several sweeps and the timer keeps ticking: a tick that
    // finds another running leaves it alone.
    bool m_tickRunning = false;
    // The offset whose sweep the tick waits for; -1 for the channel's.
    int m_tickOffset = -1;
    double m_tickSpan = 0.0;
    QTimer *m_timer;
    SweepWait *m_wait;
    InstrumentSnapshot *m_found;

    double m_minFreq = 0.0;
    double m_maxFreq = 0.0;
    double m_minLevel = 0.0;
    double m_maxLevel = 0.0;

    SemOffsets m_offsets;
    QVector<double> m_channelSlice;
};
