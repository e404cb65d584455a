#pragma once

#include "core/values/freqvariant.h"
#include "core/values/switchvariant.h"
#include "model/settings/spectrumbase.h"

#include <QMap>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <optional>

class AmptVariant;
class AnalyseTraceData;
class BaseSpectrumData;
class InstrumentSnapshot;
class PaintKey;
class QPainter;
class SweepWait;
class QTimer;
class Trace;

// Harmonic distortion: the levels of a fundamental F0 and of its harmonics
// 2 to N, read by retuning the instrument to each order in turn, and the
// total harmonic distortion they give. One order is measured per step,
// started by a 500 ms timer; a step retunes through the frequency group to a
// window inside the instrument's range that holds the order, and goes on
// when a sweep taken on the new setting has ended; the level is read at the
// order's own frequency. An order beyond the range is never swept. After the
// fundamental the reference level is brought just above it, raised while the
// instrument reports an ADC overflow; after order N the view widens over
// every order the range holds. The current trace is written while it runs. A wait that outlasts its sweeps switches the
// measurement off with a message; switching off gives the instrument back
// its settings. Levels in dBm, frequencies in Hz. GUI thread only.
class Harmonic : public SpectrumBase
{
    Q_OBJECT
public:
    // Bytes of its record in the suite's part of the user preset block.
    static constexpr int RecordSize = 16;
    // Orders the level maps hold after a reset.
    static constexpr int MapOrders = 10;
    static constexpr int StepIntervalMs = 500;

    struct Distortion
    {
        double percent = 0.0;
        double dbc = 0.0;
    };

    // data: the mode's settings groups; traces: the mode's traces; neither owned.
    Harmonic(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);
    ~Harmonic() override;

    SwitchVariant state() const { return m_state; }
    FreqVariant fundamentalFreq() const { return m_fundamental; }
    int numberOfOrder() const { return m_orders; }
    QVector<double> overviewPoints() const { return m_overview; }
    // The frequencies, Hz, of the first and the last overview point.
    double overviewStart() const { return m_overviewStart; }
    double overviewStop() const { return m_overviewStop; }
    // Raised each time the overview points are taken anew.
    quint64 overviewGeneration() const { return m_overviewGeneration; }
    double thdPercent() const { return m_thd.percent; }
    double thdDbc() const { return m_thd.dbc; }
    // dBm of order n; an order not measured yet reads -200 (0 before any reset).
    double level(int order) const { return m_levels.value(order); }
    // Whether order n has a level of this cycle's fundamental.
    bool isMeasured(int order) const { return m_measured.contains(order); }
    // The orders up to N whose frequency the instrument reaches; the rest
    // keep their rows, marked as beyond the range.
    int measurableOrders() const;
    // The harmonics the distortion holds: those measured so far, in order.
    QVector<int> thdOrders() const { return m_thdOrders; }
    bool isStepRunning() const { return m_stepRunning; }

    // On: the instrument's settings kept, the current trace to write, RBW
    // and VBW auto, the amplitude group preset and the timer started. Off:
    // the timer stopped, the levels forgotten, any step in progress ended and
    // the kept settings sent back. Off while off does nothing.
    void setState(const SwitchVariant &state);
    // The settings kept at switch-on are not sent back: a preset or a loaded
    // file is about to set them.
    void forgetInstrumentState();
    // F0 within the limits; a value that is no number keeps F0. In every
    // case the levels are forgotten, the table cleared and a cycle in
    // progress starts again at order 1.
    void setFundamentalFreq(const QVariant &hz);
    // N within [1, 10]; with a message when orders of it lie beyond the
    // upper limit.
    void setNumberOfOrder(int n);
    // Sets the reference level and asks the instrument for its ADC overflow.
    void applyReferenceLevel(const AmptVariant &level);
    // Off, F0 1 MHz, five orders.
    void preset();
    void saveState(char *record) const;
    // N and F0; the stored switch is left as it is.
    void loadState(const char *record);

    // The bars of the orders and the THD box over `area`.
    void paintHarmonics(QPainter *painter, const QRect &area);
    // Everything paintHarmonics() reads besides the area, and the overview
    // points the overlay draws, for a view that repaints only on a change.
    void addPaintInputs(PaintKey &key) const;

    // The distortion of orders 2..orders against order 1 (levels in dBm);
    // 0 % and 0 dBc for a single order.
    static Distortion distortion(const QMap<int, double> &levels, int orders);
    // The same over the listed harmonics only.
    static Distortion distortion(const QMap<int, double> &levels, const QVector<int> &harmonics);
    // The level of the point a sweep from start to stop (Hz) over `points`
    // took at hz, the larger of its neighbours where one reads higher; not a
    // number when the sweep did not reach hz.
    static double levelAt(const QVector<double> &points, double start, double stop, double hz);

signals:
    // Before the switch goes on, so that what cannot run beside it goes off first.
    void switchingOn();
    void showWidget(bool isShow);
    // One result row, number 1..N: order, frequency, level, level relative
    // to the fundamental.
    void updateTable(uchar num, QStringList strs);
    void clearTable();

public slots:
    void harmonicSwitchSlot(bool value);
    // Starts one measurement step; nothing while one runs.
    void measHarmonicPower();
    void fundamentalFreqStepSlot(bool up);
    void fundamentalFreqWheelSlot(int count);
    void fundamentalFreqInputSlot(QString value, signed char unit);
    void fundamentalFreqInputSlot(QString value);
    void numberOfOrderStepSlot(bool up);
    void numberOfOrderWheelSlot(int count);
    // A unit multiplier (unit > 0) makes no sense for a count: ignored.
    void numberOfOrderInputSlot(QString value, signed char unit);
    void numberOfOrderInputSlot(QString value);
    // The reply to the ADC overflow query.
    void onReceived(Content data) override;

private:
    // What a step waits for.
    enum class Phase
    {
        Idle,
        OrderSweep,
        ReferenceSweep,
        OverviewSweep
    };

    struct SweepWindow
    {
        double center = 0.0;
        double span = 0.0;
    };

    // The window moved or narrowed until it lies within the range.
    static SweepWindow fittedWindow(double center, double span);
    // The sweep an order is read from; it holds the order itself.
    SweepWindow orderWindow(int order) const;
    SweepWindow overviewWindow() const;
    void refreshLimits();
    void resetLevels();
    void retune(double center, double span);
    // Waits for a sweep taken after the call; the step goes on in onSweep.
    void waitForSweep(Phase phase);
    void onSweep();
    void onWaitTimedOut();
    void endStep();
    bool takeRestart();
    // The level of the order the sweep was taken at.
    void takeOrderLevel();
    // The reference level just above the fundamental, raised in 5 dB steps
    // while the instrument reports an overflow and the amplitude group still
    // lets it rise.
    void startReferenceLevel();
    void continueReferenceLevel();
    // The overview after order N, or the next order.
    void afterReferenceLevel();
    // The view over orders 1..10 and a copy of its first complete sweep.
    void continueOverview();
    void finishOrder();
    void publishResults();
    QStringList rowTexts(int order) const;
    QString thdOrdersText() const;
    QString frequencyText(double hz) const;
    Trace *currentTrace() const;

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
    quint8 m_adcOverflow = 0;
    quint8 m_restart = 0;
    double m_lowerLimit = 0.0;
    double m_upperLimit = 0.0;
    Distortion m_thd;
    int m_orderIndex = 1;
    quint8 m_orders = 5;
    quint8 m_minOrders = 1;
    quint8 m_maxOrders = MapOrders;
    QMap<int, double> m_levels;
    QMap<int, double> m_relative;
    QSet<int> m_measured;
    QVector<int> m_thdOrders;
    QVector<double> m_overview;
    quint64 m_overviewGeneration = 0;
    double m_overviewStart = 0.0;
    double m_overviewStop = 0.0;
    QTimer *m_timer;
    FreqVariant m_fundamental;
    SwitchVariant m_state{0};
    SweepWait *m_wait;
    InstrumentSnapshot *m_found;
    Phase m_phase = Phase::Idle;
    double m_reference = 0.0;
    // The reference level the last cycle settled on, dBm.
    std::optional<double> m_settledReference;
    // A step lasts several sweeps and the timer keeps ticking: a tick that
    // finds a step running leaves it alone.
    bool m_stepRunning = false;
};
