#include "measure/harmonic.h"

#include "core/device/devicelimits.h"
#include "core/plot/paintkey.h"
#include "core/plot/plottextplacement.h"
#include "core/style/usercolors.h"
#include "link/scpi/scpicodes.h"
#include "measure/instrumentsnapshot.h"
#include "measure/suiterecordlayout.h"
#include "measure/sweepwait.h"
#include "core/values/amptvariant.h"
#include "hub/preset/presetbytes.h"
#include "link/scpi/scpicatalogue.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QDebug>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace PresetBytes;

namespace {

constexpr quint64 adcOverflowQuery = ScpiCode::CalculateAdcOverflowQuery;
// The lowest fundamental while the preamplifier is on, Hz.
constexpr double preampLowestFundamental = 100e3;
constexpr double unmeasuredLevel = -200.0;
constexpr double referenceRaise = 5.0; // dB
// The overview shows orders 1 to 10 with half an order to spare on each side.
constexpr double overviewCenterOrders = 5.5;
constexpr double overviewSpanOrders = 10.0;
// The bar overlay takes the display as this many dB high.
constexpr double displayRangeDb = 100.0;

namespace HarmonicRecord = SuiteRecordLayout::Harmonics;

const QColor barPen(150, 200, 200, 200);
const QColor fundamentalFill(150, 200, 200, 120);
const QColor harmonicFill(150, 200, 200, 60);
const QColor resultPen(255, 0, 0, 150);

// In the unit the page shows its levels in, as every table on it.
QString harmonicLevelText(double dbm, const BaseSpectrumData *data)
{
    const int unit = data && data->ampt ? data->ampt->unitIndex() : int(AmptVariant::Dbm);
    return AmptVariant(dbm, AmptVariant::Dbm).toString(unit);
}

// A level relative to the fundamental's, in dB below the carrier.
QString relativeLevelText(double db)
{
    return QString::number(db, 'f', 2) + QStringLiteral(" dBc");
}

// What a row shows where it has no reading.
const QString noReading = QStringLiteral("--");

} // namespace

Harmonic::Harmonic(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SpectrumBase(parent), m_data(data), m_traces(traces), m_timer(new QTimer(this)),
      m_fundamental(1e9, FreqVariant::Hz), m_wait(new SweepWait(this)),
      m_found(new InstrumentSnapshot(data))
{
    m_timer->setInterval(StepIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &Harmonic::measHarmonicPower);
    connect(m_wait, &SweepWait::done, this, &Harmonic::onSweep);
    connect(m_wait, &SweepWait::timedOut, this, &Harmonic::onWaitTimedOut);
    refreshLimits();
}

Harmonic::~Harmonic()
{
    delete m_found;
}

Trace *Harmonic::currentTrace() const
{
    return m_traces ? m_traces->currentTrace() : nullptr;
}

// ---- limits and settings

void Harmonic::refreshLimits()
{
    m_upperLimit = DeviceLimits::MAXFREQ;
    const bool preamp = m_data && m_data->ampt && m_data->ampt->preamp().isOn();
    m_lowerLimit = preamp ? preampLowestFundamental : DeviceLimits::MINFREQ;
}

int Harmonic::measurableOrders() const
{
    // The limit is read afresh: the connect-time probe may move it after N
    // was set.
    const double upper = DeviceLimits::MAXFREQ;
    const double f0 = m_fundamental.toDouble();
    int n = m_orders;
    // The fundamental itself always counts, even above a limit that moved
    // after it was set.
    while (n > m_minOrders && f0 * n > upper)
        --n;
    return n;
}

void Harmonic::setNumberOfOrder(int n)
{
    // A stored record may hold any number; the slots keep to the range already.
    m_orders = quint8(std::clamp(n, int(m_minOrders), int(m_maxOrders)));
    // The orders beyond keep their rows, which say why they have no level.
    if (measurableOrders() < m_orders)
        SettingNotice::show(tr("谐波频率超出了可测量的谐波范围"));
    emit clearTable();
    emit showSignal();
}

void Harmonic::resetLevels()
{
    for (int n = 1; n <= MapOrders; ++n)
        m_levels[n] = unmeasuredLevel;
    m_measured.clear();
    m_thdOrders.clear();
    m_thd = Distortion();
}

void Harmonic::setFundamentalFreq(const QVariant &hz)
{
    refreshLimits();
    bool ok = false;
    const double wanted = hz.toDouble(&ok);
    if (ok && std::isfinite(wanted))
        m_fundamental =
            FreqVariant(std::clamp(wanted, m_lowerLimit, m_upperLimit), FreqVariant::Hz);
    resetLevels();
    for (int n = 1; n <= MapOrders; ++n)
        m_relative[n] = 0.0;
    m_settledReference.reset();
    m_restart = 1;
    // The step in progress would take a level of the old fundamental for
    // the new one: it ends, and the next starts again at order 1.
    if (m_stepRunning) {
        takeRestart();
        endStep();
    }
    emit clearTable();
    emit showSignal();
}

void Harmonic::fundamentalFreqStepSlot(bool up)
{
    QVariant f0 = m_fundamental;
    stepVariantBy(f0, up, m_fundamental.toDouble() / 10);
    setFundamentalFreq(f0);
    setNumberOfOrder(m_orders);
}

void Harmonic::fundamentalFreqWheelSlot(int count)
{
    QVariant f0 = m_fundamental;
    wheelVariantBy(f0, count, m_fundamental.toDouble() / 100);
    setFundamentalFreq(f0);
    setNumberOfOrder(m_orders);
}

void Harmonic::fundamentalFreqInputSlot(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit))
        setFundamentalFreq(typed);
    else
        emit showSignal();
    setNumberOfOrder(m_orders);
}

void Harmonic::fundamentalFreqInputSlot(QString value)
{
    fundamentalFreqInputSlot(value, 0);
}

void Harmonic::numberOfOrderStepSlot(bool up)
{
    setNumberOfOrder(std::clamp(m_orders + (up ? 1 : -1), int(m_minOrders), int(m_maxOrders)));
}

void Harmonic::numberOfOrderWheelSlot(int count)
{
    const qint64 wanted = qint64(m_orders) + count;
    setNumberOfOrder(int(std::clamp<qint64>(wanted, m_minOrders, m_maxOrders)));
}

void Harmonic::numberOfOrderInputSlot(QString value, signed char unit)
{
    if (unit > 0)
        return;
    bool ok = false;
    const uint typed = value.split(QLatin1Char(' ')).first().toUInt(&ok);
    if (ok)
        m_orders = quint8(std::clamp<uint>(typed, m_minOrders, m_maxOrders));
    setNumberOfOrder(m_orders);
}

void Harmonic::numberOfOrderInputSlot(QString value)
{
    numberOfOrderInputSlot(value, 0);
}

// ---- switching

void Harmonic::harmonicSwitchSlot(bool value)
{
    setState(SwitchVariant(value ? 1 : 0));
}

void Harmonic::setState(const SwitchVariant &state)
{
    if (!state.isOn() && !m_state.isOn())
        return;
    if (state.isOn() && !m_state.isOn()) {
        emit switchingOn();
        m_found->take();
        // Written afresh by every order's sweep; the user's mode comes back
        // at the end.
        m_found->takeTrace(currentTrace());
        m_settledReference.reset();
    }
    m_state = state;
    if (state.isOn()) {
        // Sent too: a trace the instrument still held or averaged would
        // carry one order's levels into the next.
        if (Trace *trace = currentTrace())
            trace->stateSwitchSlot(StateTraceVariant::Refresh);
        if (auto *bandwidth = m_data ? qobject_cast<Bandwidth *>(m_data->bandwidth) : nullptr) {
            bandwidth->rbwSwitchSlot(true);
            bandwidth->vbwSwitchSlot(true);
        }
        if (m_data && m_data->ampt) {
            // The levels go back to their start, the unit stays: the page
            // and every table on it keep reading in the unit the user chose.
            const int unit = m_data->ampt->unitIndex();
            m_data->ampt->preset();
            if (m_data->ampt->unitIndex() != unit)
                m_data->ampt->unitSwitchSlot(unit);
        }
        refreshLimits();
        m_timer->start();
    } else {
        m_timer->stop();
        m_levels.clear();
        resetLevels();
        m_relative.clear();
        m_orderIndex = 1;
        endStep();
        m_found->restore();
    }
    emit showWidget(state.isOn());
    emit showSignal();
}

void Harmonic::forgetInstrumentState()
{
    m_found->forget();
}

void Harmonic::preset()
{
    forgetInstrumentState();
    m_levels.clear();
    m_relative.clear();
    resetLevels();
    setState(SwitchVariant(0));
    setFundamentalFreq(1e6);
    setNumberOfOrder(5);
}

void Harmonic::saveState(char *record) const
{
    putSwitch(record, HarmonicRecord::on, m_state.isOn());
    putU8(record, HarmonicRecord::on + 1, 0);
    putU16(record, HarmonicRecord::on + 2, 0);
    putI32(record, HarmonicRecord::orders, m_orders);
    putDouble(record, HarmonicRecord::fundamental, m_fundamental.toDouble());
}

void Harmonic::loadState(const char *record)
{
    setNumberOfOrder(i32(record, HarmonicRecord::orders));
    setFundamentalFreq(doubleAt(record, HarmonicRecord::fundamental));
}

void Harmonic::onReceived(Content data)
{
    if (data.code != adcOverflowQuery)
        return;
    m_adcOverflow = data.text.trimmed().toInt() != 0 ? 1 : 0;
}

void Harmonic::applyReferenceLevel(const AmptVariant &level)
{
    if (m_data && m_data->ampt)
        m_data->ampt->refInputSlot(level.toString(AmptVariant::Dbm), 0);
    emit query(Content{adcOverflowQuery, 0, scpiCommand(adcOverflowQuery)});
}

// ---- the measurement step

void Harmonic::measHarmonicPower()
{
    if (!m_state.isOn() || m_stepRunning)
        return;
    m_stepRunning = true;
    // A fundamental set between two steps: this step starts the new cycle.
    takeRestart();
    if (m_orderIndex > measurableOrders()) {
        m_orderIndex = 1;
        publishResults();
        endStep();
        return;
    }
    const SweepWindow window = orderWindow(m_orderIndex);
    retune(window.center, window.span);
    waitForSweep(Phase::OrderSweep);
}

Harmonic::SweepWindow Harmonic::fittedWindow(double center, double span)
{
    const double lower = DeviceLimits::MINFREQ;
    const double upper = std::max(lower, DeviceLimits::MAXFREQ);
    const double width = std::min(span, upper - lower);
    return {std::clamp(center, lower + width / 2, upper - width / 2), width};
}

Harmonic::SweepWindow Harmonic::orderWindow(int order) const
{
    // Half a fundamental wide about the order; near an end of the range the
    // window slides inwards instead, so the instrument sweeps what was
    // asked and the order stays on one of its points.
    const double f0 = m_fundamental.toDouble();
    return fittedWindow(order * f0, f0 / 2);
}

Harmonic::SweepWindow Harmonic::overviewWindow() const
{
    // Orders 1 to 10 with half an order to spare on each side, cut at the
    // ends of the range: what lies beyond the instrument cannot sweep.
    const double f0 = m_fundamental.toDouble();
    const double start = std::max(f0 * (overviewCenterOrders - overviewSpanOrders / 2),
                                  DeviceLimits::MINFREQ);
    const double stop = std::min(f0 * (overviewCenterOrders + overviewSpanOrders / 2),
                                 DeviceLimits::MAXFREQ);
    return fittedWindow((start + stop) / 2, std::max(0.0, stop - start));
}

void Harmonic::waitForSweep(Phase phase)
{
    m_phase = phase;
    Trace *trace = currentTrace();
    // A sweep that ended before the retune is not the one waited for.
    if (trace)
        trace->takeNewSweep(this);
    const double sweepTime =
        m_data && m_data->sweep ? m_data->sweep->time().toDouble() / 1e6 : 0.0; // ns to ms
    const double span = m_data && m_data->frequency ? m_data->frequency->span().toDouble() : 0.0;
    const double rbw = m_data && m_data->bandwidth ? m_data->bandwidth->rbw().toDouble() : 0.0;
    m_wait->start({trace}, [this, trace] { return trace && trace->takeNewSweep(this); },
                  SweepWait::boundFor(1, SweepWait::sweepMs(sweepTime, span, rbw)));
}

void Harmonic::onSweep()
{
    if (!m_stepRunning || !m_state.isOn())
        return;
    // The restart flag is set only between steps now; kept as the guard it
    // always was against a level of the old fundamental.
    if (takeRestart()) {
        endStep();
        return;
    }
    switch (m_phase) {
    case Phase::OrderSweep:
        takeOrderLevel();
        break;
    case Phase::ReferenceSweep:
        continueReferenceLevel();
        break;
    case Phase::OverviewSweep:
        continueOverview();
        break;
    case Phase::Idle:
        break;
    }
}

void Harmonic::onWaitTimedOut()
{
    qWarning() << "[Harmonic] no sweep came within the bound; measurement switched off";
    SettingNotice::show(tr("谐波测量未等到扫描，已关闭"));
    setState(SwitchVariant(0));
}

void Harmonic::endStep()
{
    m_wait->cancel();
    m_phase = Phase::Idle;
    m_stepRunning = false;
}

void Harmonic::takeOrderLevel()
{
    Trace *trace = currentTrace();
    const QVector<double> points = trace ? *trace->dataRef() : QVector<double>();
    const int k = m_orderIndex;
    const double level = trace ? levelAt(points, trace->startFrequency(),
                                         trace->stopFrequency(), k * m_fundamental.toDouble())
                               : std::nan("");
    // A sweep that does not hold the order gives no level.
    if (!std::isfinite(level)) {
        endStep();
        return;
    }
    m_levels[k] = level;
    m_measured.insert(k);
    for (int i = 2; i <= m_orders; ++i)
        m_relative[i] = m_levels[i] - m_levels[1];
    if (k == 1)
        startReferenceLevel();
    else
        afterReferenceLevel();
}

double Harmonic::levelAt(const QVector<double> &points, double start, double stop, double hz)
{
    const int n = points.size();
    if (n < 2 || !(stop > start))
        return std::nan("");
    const double spacing = (stop - start) / (n - 1);
    const double k = std::round((hz - start) / spacing);
    // More than half a point outside the sweep was never measured.
    if (!std::isfinite(k) || k < 0.0 || k > double(n - 1))
        return std::nan("");
    const int i = int(k);
    // The order stands on point i; its neighbours lie on the RBW filter's
    // skirt, a few tenths of a dB down where the RBW is narrow beside the
    // point spacing, so their mean would read the tone low. The largest of
    // the three also finds a tone a point off where the instrument's
    // frequencies round.
    double level = points.at(i);
    if (i > 0)
        level = std::max(level, points.at(i - 1));
    if (i + 1 < n)
        level = std::max(level, points.at(i + 1));
    return level;
}

void Harmonic::retune(double center, double span)
{
    if (!m_data || !m_data->frequency)
        return;
    m_data->frequency->centerInputSlot(frequencyText(center), 0);
    m_data->frequency->spanInputSlot(frequencyText(span), 0);
}

QString Harmonic::frequencyText(double hz) const
{
    return FreqVariant(hz, FreqVariant::Hz).toString(true, 0);
}

bool Harmonic::takeRestart()
{
    if (!m_restart)
        return false;
    m_restart = 0;
    m_orderIndex = 1;
    return true;
}

void Harmonic::startReferenceLevel()
{
    const double near = std::trunc(m_levels[1] / 10) * 10;
    // The level an earlier cycle of this fundamental had to raise it to
    // stays while the fundamental still lies within a step below it: set
    // back every cycle, it would only climb again on the next overflow.
    const bool keep = m_settledReference && near <= *m_settledReference &&
                      *m_settledReference - near <= 2 * referenceRaise;
    m_reference = keep ? *m_settledReference : near;
    applyReferenceLevel(AmptVariant(m_reference, AmptVariant::Dbm));
    waitForSweep(Phase::ReferenceSweep);
}

void Harmonic::continueReferenceLevel()
{
    if (!m_adcOverflow) {
        m_settledReference = m_reference;
        afterReferenceLevel();
        return;
    }
    const double held = m_data && m_data->ampt ? m_data->ampt->refLevel().toDouble() : 0.0;
    m_reference += referenceRaise;
    applyReferenceLevel(AmptVariant(m_reference, AmptVariant::Dbm));
    // At the amplitude group's upper limit no sweep would ever bring the
    // overflow down: measure with the level as it stands.
    const double now = m_data && m_data->ampt ? m_data->ampt->refLevel().toDouble() : 0.0;
    if (!(now > held)) {
        afterReferenceLevel();
        return;
    }
    waitForSweep(Phase::ReferenceSweep);
}

void Harmonic::afterReferenceLevel()
{
    if (m_orderIndex < measurableOrders()) {
        finishOrder();
        return;
    }
    const SweepWindow window = overviewWindow();
    retune(window.center, window.span);
    continueOverview();
}

void Harmonic::continueOverview()
{
    Trace *trace = currentTrace();
    if (!trace) {
        endStep();
        return;
    }
    if (!trace->isSweepEnd()) {
        waitForSweep(Phase::OverviewSweep);
        return;
    }
    m_overview = *trace->dataRef();
    m_overviewStart = trace->startFrequency();
    m_overviewStop = trace->stopFrequency();
    ++m_overviewGeneration;
    finishOrder();
}

void Harmonic::finishOrder()
{
    m_orderIndex = m_orderIndex + 1;
    publishResults();
    endStep();
}

Harmonic::Distortion Harmonic::distortion(const QMap<int, double> &levels, int orders)
{
    QVector<int> harmonics;
    for (int n = 2; n <= orders; ++n)
        harmonics << n;
    return distortion(levels, harmonics);
}

Harmonic::Distortion Harmonic::distortion(const QMap<int, double> &levels,
                                          const QVector<int> &harmonics)
{
    Distortion result;
    if (harmonics.isEmpty())
        return result;
    const auto watts = [](double dbm) { return std::pow(10.0, 0.1 * dbm) / 1000; };
    double sum = 0.0;
    for (int n : harmonics)
        sum += watts(levels.value(n));
    const double ratio = std::sqrt(sum / watts(levels.value(1)));
    result.percent = 100 * ratio;
    result.dbc = 20 * std::log10(ratio);
    return result;
}

void Harmonic::publishResults()
{
    for (int n = 1; n <= m_orders; ++n) {
        // Reading an order adds it to the maps, as the bars expect.
        m_levels[n];
        m_relative[n];
    }
    // Over the harmonics measured so far, and only against a measured
    // fundamental: an order not yet read or beyond the range is no part of it.
    m_thdOrders.clear();
    if (m_measured.contains(1)) {
        for (int n = 2; n <= m_orders; ++n) {
            if (m_measured.contains(n))
                m_thdOrders << n;
        }
    }
    m_thd = distortion(m_levels, m_thdOrders);
    for (int n = 1; n <= m_orders; ++n)
        emit updateTable(uchar(n), rowTexts(n));
}

QStringList Harmonic::rowTexts(int order) const
{
    const double f0 = m_fundamental.toDouble();
    const QString name = order == 1 ? tr("基频") : QString::number(order);
    const QString frequency = frequencyText(order * f0);
    if (order > measurableOrders())
        return {name, frequency, noReading, tr("超出仪器频率范围")};
    if (!m_measured.contains(order))
        return {name, frequency, noReading, order == 1 ? QStringLiteral("*") : noReading};
    if (order == 1)
        return {name, frequency, harmonicLevelText(m_levels.value(1), m_data), QStringLiteral("*")};
    // A harmonic measured before its fundamental has nothing to be relative to.
    const QString relative =
        m_measured.contains(1) ? relativeLevelText(m_relative.value(order)) : noReading;
    return {name, frequency, harmonicLevelText(m_levels.value(order), m_data), relative};
}

// "2-4" for a run of orders, "2, 3, 5" otherwise.
QString Harmonic::thdOrdersText() const
{
    if (m_thdOrders.isEmpty())
        return QString();
    const int first = m_thdOrders.first();
    const int last = m_thdOrders.last();
    if (m_thdOrders.size() == 1)
        return QString::number(first);
    if (last - first + 1 == m_thdOrders.size())
        return QStringLiteral("%1-%2").arg(first).arg(last);
    QStringList orders;
    for (int n : m_thdOrders)
        orders << QString::number(n);
    return orders.join(QStringLiteral(", "));
}

// ---- the bar overlay

void Harmonic::addPaintInputs(PaintKey &key) const
{
    key.add(m_state.isOn()).add(m_overviewGeneration).add(m_overview.size());
    key.add(m_data && m_data->ampt ? m_data->ampt->refLevel().toDouble() : 0.0);
    key.add(m_orders).add(userMarkerColor);
    for (int n = 1; n <= m_orders; ++n)
        key.add(m_measured.contains(n)).add(m_levels.value(n)).add(m_relative.value(n));
    key.add(m_thdOrders.size());
    for (int order : m_thdOrders)
        key.add(order);
    key.add(m_thd.percent).add(m_thd.dbc);
}

void Harmonic::paintHarmonics(QPainter *painter, const QRect &area)
{
    if (!painter)
        return;
    const int width = area.right() - area.left() + 1;
    const int height = area.bottom() - area.top() + 1;
    const int w = width / 10;
    const double reference = m_data && m_data->ampt ? m_data->ampt->refLevel().toDouble() : 0.0;
    const double below = reference - m_levels.value(1);
    const double base = (displayRangeDb - below) / displayRangeDb * height;

    painter->save();
    painter->setPen(barPen);
    QFont font = painter->font();
    font.setPointSize(10);
    painter->setFont(font);
    // Filled by fillRect; the brush would paint over the fill with its own colour.
    painter->setBrush(Qt::NoBrush);
    for (int n = 1; n <= m_orders; ++n) {
        // An order without a level has no bar, only its place.
        if (!m_measured.contains(n) || (n > 1 && !m_measured.contains(1)))
            continue;
        const double h = base + m_relative.value(n) * base / displayRangeDb;
        // Bars stand on the bottom edge of the area.
        const QRectF bar(area.left() + 3 + (n - 1) * w, area.bottom() + 1 - h, w - 3, h);
        painter->fillRect(bar, n == 1 ? fundamentalFill : harmonicFill);
        // The numbers in the markers' colour, which the style sheet makes
        // stand out on its plot: the bars' own pale colour vanishes on the
        // light one.
        painter->setPen(userMarkerColor);
        drawPlotText(*painter, QRectF(bar.left(), bar.bottom() - 20, bar.width(), 20),
                     Qt::AlignHCenter | Qt::AlignBottom, QString::number(n));
        painter->setPen(barPen);
        painter->drawRect(bar);
    }
    // In the plot's top right corner, which the trace enters only with a
    // harmonic near the reference level: at the bottom the noise floor and
    // the harmonics ran through the text. Left of the mark of a sweep under
    // way, which stands in the corner itself; below the marker readouts
    // where they stand there.
    const QRect box(area.right() + 1 - 2 * w - 24, area.top() + 4, 2 * w, 40);
    painter->setPen(resultPen);
    // The orders it sums are named: a cycle under way, or orders beyond the
    // range, leave some out.
    const QString text = m_thdOrders.isEmpty()
                             ? QStringLiteral("THD = --")
                             : QStringLiteral("THD(%1) = %2%\n    = %3dBc")
                                   .arg(thdOrdersText())
                                   .arg(m_thd.percent, 0, 'f', 2)
                                   .arg(m_thd.dbc, 0, 'f', 2);
    drawPlotText(*painter, box, Qt::AlignTop | Qt::AlignHCenter, text,
                 PlotTextPlacement::Direction::Down);
    painter->restore();
}
