#include "measure/measure.h"

#include "core/device/devicelimits.h"
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/util/numberhelpers.h"
#include "core/values/freqvariant.h"
#include "core/values/statetracevariant.h"
#include "core/widgets/filedialogsink.h"
#include "core/widgets/messagesink.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/userparamlayout.h"
#include "measure/acprmeasure.h"
#include "measure/bandaxis.h"
#include "measure/bandpower.h"
#include "measure/harmonic.h"
#include "measure/intermoddistortion.h"
#include "measure/measurepresetjudge.h"
#include "measure/persistence.h"
#include "measure/phasenoise.h"
#include "measure/sem.h"
#include "measure/threeddata.h"
#include "measure/tracemathmeas.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/basebw.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace L = UserParamLayout;
using namespace PresetBytes;

namespace {

// The channel measurements' bands: outlines at alpha 150, fills at alpha 50.
const QColor bandOutline(150, 200, 200, 150);
const QColor bandFill(150, 200, 200, 50);

// The painters' frequency scale: x0 + (f - a) / s x W, in log10 of the
// frequencies on a logarithmic axis.
struct PlotScale
{
    bool log = false;
    double start = 0.0;
    double span = 0.0;
    double left = 0.0;
    double width = 0.0;

    bool isValid() const { return span > 0.0 && std::isfinite(span) && std::isfinite(start); }
    double x(double f) const { return left + (f - start) / span * width; }
};

// A lower edge (and the start) under the axis' reach sits at 0.
double lowerEdgeLog(double hz)
{
    return hz < 1e-10 ? 0.0 : std::log10(hz);
}

// An upper edge (and the stop) under the axis' reach stays as it is.
double upperEdgeLog(double hz)
{
    safeLog10(hz);
    return hz;
}

PlotScale plotScale(const Frequency *frequency, const QRect &plot)
{
    PlotScale scale;
    scale.log = !frequency->scaleType().isLin();
    scale.start = frequency->start().toDouble();
    double stop = frequency->stop().toDouble();
    if (scale.log) {
        scale.start = lowerEdgeLog(scale.start);
        stop = upperEdgeLog(stop);
    }
    scale.span = stop - scale.start;
    scale.left = plot.left();
    scale.width = plot.right() - plot.left() + 1;
    return scale;
}

// The plot's full height and a pixel above and below; never thinner than a pixel.
QRectF bandRect(double left, double width, const QRect &plot)
{
    return QRectF(left, plot.top() - 1, std::max(1.0, width), plot.bottom() - plot.top() + 2);
}

// The band between two frequencies, the lower one converted first.
QRectF bandBetween(const PlotScale &scale, double low, double high, const QRect &plot)
{
    if (scale.log) {
        low = lowerEdgeLog(low);
        high = upperEdgeLog(high);
    }
    const double left = scale.x(low);
    return bandRect(left, scale.x(high) - left, plot);
}

// Bands are upright rectangles: without antialiasing they look the same
// and cost a fraction. The painter is handed back as it came.
class BandPainting
{
public:
    explicit BandPainting(QPainter *painter) : m_painter(painter)
    {
        m_painter->save();
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    ~BandPainting() { m_painter->restore(); }
    BandPainting(const BandPainting &) = delete;
    BandPainting &operator=(const BandPainting &) = delete;

private:
    QPainter *m_painter;
};

void outlineBand(QPainter *painter, const QRectF &band)
{
    painter->setPen(QPen(bandOutline, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(band);
}

void fillBand(QPainter *painter, const QRectF &band)
{
    painter->fillRect(band, QBrush(bandFill, Qt::SolidPattern));
}

// Two values that are not numbers differ: a result that could not be
// compared is new.
bool differs(double a, double b)
{
    return !(a == b);
}

// Not a number and negative values become 0.
double limitedBandwidth(const QVariant &hz)
{
    const double value = hz.toDouble();
    if (!(value > 0.0))
        return 0.0;
    return std::min(value, std::max(0.0, DeviceLimits::MAXFREQ));
}

} // namespace

Measure::Measure(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : MeasureSuite(data, traces, parent), m_data(data), m_traces(traces),
      m_obwPercent(DeviceLimits::MAX_OBW_PERCENT),
      m_acprCount(int(std::min<quint32>(DeviceLimits::MAX_ADJ_SIZE, maxAcprOffsets))),
      m_traceMath(new TraceMathMeas(traces, this)), m_intermod(new IntermodDistortion(data, traces, this)),
      m_threeDData(new ThreeDData(data, traces, this)), m_persistence(new Persistence(data, traces, this)),
      m_phaseNoise(new PhaseNoise(data, traces, this)), m_harmonic(new Harmonic(data, traces, this)),
      m_sem(new SEM(data, traces, this))
{
    for (int i = 1; i <= m_acprCount; ++i) {
        auto *offset = new AcprMeasure(data, this);
        offset->setIndex(i);
        offset->resetValues(defaultAcprOffset, defaultAcprBandwidth);
        m_acprOffsets.append(offset);
        connect(offset, &AcprMeasure::changed, this, &Measure::showAcprSignal);
    }
    m_logFolder = initialLogFolder();
    connect(m_threeDData, &ThreeDData::stateChanged, this, &Measure::disableDynamicMeasurements);
    connect(m_harmonic, &Harmonic::query, this, &Measure::query);
    connect(m_phaseNoise, &PhaseNoise::send, this, &Measure::send);
    // The three retune the instrument each to its own settings: one going on
    // switches the others off first, so that their panels and locks follow
    // and each gives the instrument back before the next one keeps it.
    connect(m_harmonic, &Harmonic::switchingOn, this, [this] {
        m_phaseNoise->setState(false);
        m_sem->setSemState(SwitchVariant(0));
    });
    connect(m_phaseNoise, &PhaseNoise::switchingOn, this, [this] {
        m_harmonic->setState(SwitchVariant(0));
        m_sem->setSemState(SwitchVariant(0));
    });
    connect(m_sem, &SEM::switchingOn, this, [this] {
        m_phaseNoise->setState(false);
        m_harmonic->setState(SwitchVariant(0));
    });
}

QString Measure::initialLogFolder() const
{
    const QString stored =
        SettingsStore::read(QString::fromLatin1(SettingKeys::ChannelPowerDirectoryGroup),
                            QString::fromLatin1(SettingKeys::PathKey))
            .toString();
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return QCoreApplication::applicationDirPath();
}

// ---- traces and switches

void Measure::setChannelPowerTrace(Trace *trace)
{
    m_channelPowerTrace = trace;
}

void Measure::setObwTrace(Trace *trace)
{
    m_obwTrace = trace;
}

void Measure::setToiTrace(Trace *trace)
{
    m_intermod->setTargetTrace(trace);
}

void Measure::followCurrentTrace(Trace *trace)
{
    setChannelPowerTrace(trace);
    setObwTrace(trace);
    setToiTrace(trace);
}

SwitchVariant Measure::phaseNoiseState() const
{
    return m_phaseNoise->state();
}

bool Measure::traceMathState() const
{
    return m_traceMath->isMathOn();
}

bool Measure::isCurrentTraceBlank() const
{
    const Trace *current = m_traces ? m_traces->currentTrace() : nullptr;
    return current && current->isBlank();
}

Trace *Measure::selectableTrace(int index) const
{
    Trace *trace = m_traces ? m_traces->trace(index) : nullptr;
    if (!trace || trace->state().type() == StateTraceVariant::Blank)
        return nullptr;
    return trace;
}

bool Measure::takeSwitch(SwitchVariant &stored, const SwitchVariant &requested)
{
    if (requested.isOn() && isCurrentTraceBlank()) {
        stored = SwitchVariant(0);
        return false;
    }
    if (!requested.isOn() && !stored.isOn())
        return false;
    stored = SwitchVariant(requested.isOn() ? 1 : 0);
    return true;
}

void Measure::setChannelPowerState(const SwitchVariant &state)
{
    if (!takeSwitch(m_channelPowerState, state))
        return;
    if (state.isOn()) {
        disableDynamicMeasurements();
        setChannelBw(m_channelBw, false);
        measChannelPower();
    }
    emit showChannelWidget(state.isOn());
    emit showChannelSignal();
}

void Measure::setAcprState(const SwitchVariant &state)
{
    if (!takeSwitch(m_acprState, state))
        return;
    if (state.isOn()) {
        const double required = acprRequiredSpan();
        if (frequencySpan() <= required)
            setSpanText(required);
        measAcprPower();
        disableDynamicMeasurements();
    }
    emit showAcprSignal();
    emit resetTableAcpr();
}

void Measure::setObwState(const SwitchVariant &state)
{
    if (!takeSwitch(m_obwState, state))
        return;
    if (state.isOn())
        measObwPercent();
    disableDynamicMeasurements();
    emit showObwWidget(state.isOn());
    emit showObwSignal();
}

void Measure::setTimeSpectrumState(const SwitchVariant &state)
{
    if (!takeSwitch(m_timeSpectrumState, state))
        return;
    disableDynamicMeasurements();
    emit showTimeSpeWidget(state.isOn());
    emit showSignal();
}

void Measure::disableDynamicMeasurements()
{
    m_phaseNoise->setState(false);
    m_harmonic->setState(SwitchVariant(0));
    m_sem->setSemState(SwitchVariant(0));
}

void Measure::channelPowerSwitchSlot(bool value)
{
    setChannelPowerState(SwitchVariant(value ? 1 : 0));
    setAcprState(SwitchVariant(value && anyAcprOffsetOn() ? 1 : 0));
}

void Measure::channelPowerSelectTraceSlot(int index)
{
    Trace *trace = selectableTrace(index);
    if (!trace || trace == m_channelPowerTrace)
        return;
    m_channelPowerTrace = trace;
    emit showChannelSignal();
}

void Measure::obwSwitchSlot(bool value)
{
    setObwState(SwitchVariant(value ? 1 : 0));
}

void Measure::obwSelectTraceSlot(int index)
{
    if (Trace *trace = selectableTrace(index))
        m_obwTrace = trace;
    emit showObwSignal();
}

void Measure::timeSpectrumSwitchSlot(bool value)
{
    setTimeSpectrumState(SwitchVariant(value ? 1 : 0));
}

void Measure::threeSpectrumSwitchSlot(bool value)
{
    m_threeDData->setState(SwitchVariant(value ? 1 : 0));
    emit showSignal();
}

void Measure::toiMeasSwitchSlot(bool value)
{
    m_intermod->setToiState(SwitchVariant(value ? 1 : 0));
}

void Measure::mathSwitchSlot(bool value)
{
    m_traceMath->mathSwitchSlot(value);
    emit showSignal();
}

void Measure::calculateTraceMath()
{
    ++m_mathRuns;
    m_traceMath->calculate();
}

void Measure::onReceived(Content data)
{
    m_harmonic->onReceived(data);
}

// ---- preset and saved state

void Measure::forgetInstrumentStates()
{
    m_phaseNoise->forgetInstrumentState();
    m_harmonic->forgetInstrumentState();
    m_sem->forgetInstrumentState();
}

void Measure::preset()
{
    forgetInstrumentStates();
    presetChannelPower();
    presetObw();
    setTimeSpectrumState(SwitchVariant(0));
    m_threeDData->preset();
    MeasureSuite::preset();
    m_traceMath->preset();
    m_intermod->preset();
    m_phaseNoise->preset();
    m_harmonic->preset();
    m_sem->preset();
}

void Measure::presetChannelPower()
{
    setChannelPowerState(SwitchVariant(0));
    setAcprState(SwitchVariant(0));
    m_channelBw = defaultChannelBw;
    resetAcprOffsets();
    emit showChannelSignal();
}

void Measure::presetObw()
{
    setObwState(SwitchVariant(0));
    m_obwPercent = std::max(DeviceLimits::MIN_OBW_PERCENT, DeviceLimits::MAX_OBW_PERCENT);
    emit showObwSignal();
}

void Measure::saveState(char *part)
{
    putSwitch(part, L::MeasureTimeSpectrumSwitch, m_timeSpectrumState.isOn());
    putSwitch(part, L::MeasureThreeDSwitch, m_threeDData->state().isOn());
    putSwitch(part, L::MeasureChannelPowerSwitch, m_channelPowerState.isOn());
    putDouble(part, L::MeasureChannelBandwidth, m_channelBw);
    // A folder too long for the field leaves the field as it was.
    putStoredString(part, L::MeasureChannelPowerFolder, m_logFolder);
    putSwitch(part, L::MeasureAcprSwitch, m_acprState.isOn());
    for (int i = 0; i < m_acprOffsets.size() && i < L::MeasureAcprOffsetCapacity; ++i)
        m_acprOffsets.at(i)->saveState(part + L::MeasureAcprOffsets + i * L::MeasureAcprOffsetSize);
    putSwitch(part, L::MeasureObwSwitch, m_obwState.isOn());
    putDouble(part, L::MeasureObwPercent, m_obwPercent);
    putI32(part, L::MeasureChannelPowerTrace,
           m_channelPowerTrace ? m_channelPowerTrace->index() : 0);
    putI32(part, L::MeasureObwTrace, m_obwTrace ? m_obwTrace->index() : 0);
    m_traceMath->saveState(part + L::MeasureTraceMath);
    m_intermod->saveState(part + L::MeasureToi);
    MeasureSuite::saveState(part);
    m_phaseNoise->saveState(part + L::MeasurePhaseNoise);
    m_harmonic->saveState(part + L::MeasureHarmonic);
    m_sem->saveState(part + L::MeasureSem);
}

void Measure::loadState(const char *part)
{
    // The file sets the instrument: what a running measurement kept of it
    // is not sent back when the load switches it off.
    forgetInstrumentStates();
    setTimeSpectrumState(SwitchVariant(switchAt(part, L::MeasureTimeSpectrumSwitch) ? 1 : 0));
    m_threeDData->setState(SwitchVariant(switchAt(part, L::MeasureThreeDSwitch) ? 1 : 0));
    setChannelPowerState(SwitchVariant(switchAt(part, L::MeasureChannelPowerSwitch) ? 1 : 0));
    setChannelBw(doubleAt(part, L::MeasureChannelBandwidth), false);
    // The folder is taken only when it names a folder here: the log must
    // not go wherever a file says.
    const QString folder = storedString(part, L::MeasureChannelPowerFolder);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        m_logFolder = folder;
    setAcprState(SwitchVariant(switchAt(part, L::MeasureAcprSwitch) ? 1 : 0));
    for (int i = 0; i < m_acprOffsets.size() && i < L::MeasureAcprOffsetCapacity; ++i)
        m_acprOffsets.at(i)->loadState(part + L::MeasureAcprOffsets + i * L::MeasureAcprOffsetSize);
    setObwState(SwitchVariant(switchAt(part, L::MeasureObwSwitch) ? 1 : 0));
    const double percent = doubleAt(part, L::MeasureObwPercent);
    if (std::isfinite(percent))
        m_obwPercent =
            std::clamp(percent, DeviceLimits::MIN_OBW_PERCENT,
                       std::max(DeviceLimits::MIN_OBW_PERCENT, DeviceLimits::MAX_OBW_PERCENT));
    emit showObwSignal();
    // Numbers outside the mode's traces keep the trace in use.
    const auto savedTrace = [this](qint32 number) -> Trace * {
        if (!m_traces || number < 1 || quint32(number) > DeviceLimits::TRACE_SIZE)
            return nullptr;
        return m_traces->trace(number - 1);
    };
    if (Trace *trace = savedTrace(i32(part, L::MeasureChannelPowerTrace)))
        m_channelPowerTrace = trace;
    if (Trace *trace = savedTrace(i32(part, L::MeasureObwTrace)))
        m_obwTrace = trace;
    m_traceMath->loadState(part + L::MeasureTraceMath);
    m_intermod->loadState(part + L::MeasureToi);
    MeasureSuite::loadState(part);
    m_phaseNoise->loadState(part + L::MeasurePhaseNoise);
    m_harmonic->loadState(part + L::MeasureHarmonic);
    // A file written before the measurements excluded each other may hold
    // several on: the first of them runs, and the user is told.
    QByteArray sem(part + L::MeasureSem, SEM::RecordSize);
    if (PhaseNoise::storedOn(part + L::MeasurePhaseNoise) && SEM::storedOn(sem.constData())) {
        SEM::storeOff(sem.data());
        qWarning() << "[Measure] the preset holds phase noise and the emission mask on;"
                      " only phase noise is switched on";
        SettingNotice::show(tr("预设文件中同时打开了多项测量，只打开了第一项"));
    }
    m_sem->loadState(sem.constData());
}

QString Measure::presetFault(const char *part) const
{
    return MeasurePresetJudge::faultyField(part);
}

// ---- channel power

double Measure::frequencySpan() const
{
    return m_data && m_data->frequency ? m_data->frequency->span().toDouble() : 0.0;
}

void Measure::setSpanText(double hz)
{
    if (m_data && m_data->frequency)
        m_data->frequency->spanInputSlot(QString::number(hz, 'g', 6), 0);
}

void Measure::setChannelBw(const QVariant &hz, bool fromDrag)
{
    const double bandwidth = limitedBandwidth(hz);
    const double span = frequencySpan();
    if (bandwidth < span) {
        m_channelBw = bandwidth;
    } else if (fromDrag) {
        m_channelBw = span;
        setSpanText(span);
    } else {
        m_channelBw = bandwidth;
        setSpanText(3.0 * bandwidth);
    }
    emit showChannelSignal();
}

void Measure::channelBwStepSlot(bool up)
{
    QVariant bandwidth(m_channelBw);
    stepVariant125(bandwidth, up);
    setChannelBw(bandwidth, false);
}

void Measure::channelBwWheelSlot(int count)
{
    QVariant bandwidth(m_channelBw);
    wheelVariantBy(bandwidth, count, minResolution(m_channelBw, 1.0));
    setChannelBw(bandwidth, false);
}

void Measure::channelBwInputSlot(QString value, signed char unit)
{
    FreqVariant bandwidth;
    if (!bandwidth.fromString(value, unit)) {
        emit showChannelSignal();
        return;
    }
    setChannelBw(bandwidth.toDouble(), false);
}

void Measure::measChannelPower()
{
    if (!m_channelPowerState.isOn() || !m_channelPowerTrace || !m_data || !m_data->frequency ||
        !m_data->sweep || !m_data->bandwidth ||
        m_channelPowerTrace->state().type() == StateTraceVariant::Blank)
        return;
    const QVector<double> *source = m_channelPowerTrace->dataRef();
    if (!source || source->isEmpty())
        return;
    const QVector<double> points = *source;
    const int n = m_data->sweep->points();
    const double span = frequencySpan();
    const double rbw = m_data->bandwidth->rbw().toDouble();
    if (n <= 0 || !(span > 0.0) || !(rbw > 0.0))
        return;
    // The band about the centre point; one wider than the span has no result.
    double level = 0.0;
    if (!bandLevel(points, n, span, span / 2 - m_channelBw / 2, span / 2 + m_channelBw / 2, rbw,
                   &level))
        return;
    m_previousChannelPower = m_channelPower;
    m_channelPower = level;
    emit showChannelMeasValueSignal();
    // With adjacent channels measured the row waits for their pass: written
    // now, it would carry their powers of the sweep before.
    if (isChannelPowerRecording() && !m_acprState.isOn())
        appendChannelPowerLog();
}

// ---- channel band on the plot

bool Measure::isOnChannelBwEdge(const QPointF &pos, const QRect &frame, quint8 *side)
{
    if (!m_channelPowerState.isOn() || !m_data || !m_data->frequency || !m_data->sweep)
        return false;
    m_dragPoint = pos;
    const double centre = m_data->frequency->center().toDouble();
    const BandAxis axis(m_data, frame.width());
    const double lowX = axis.x(centre - m_channelBw / 2);
    const double highX = axis.x(centre + m_channelBw / 2);
    if (side)
        *side = pos.x() >= lowX + (highX - lowX) / 2 ? 1 : 0;
    return std::abs(highX - pos.x()) <= channelEdgeReach ||
           std::abs(lowX - pos.x()) <= channelEdgeReach;
}

void Measure::dragChannelBw(const QPointF points[2], const QRect &frame, quint8 side)
{
    if (!m_channelPowerState.isOn() || !m_data || !m_data->frequency || !m_data->sweep ||
        frame.width() <= 0)
        return;
    const QPointF pointer = points[1];
    const double moved = BandAxis(m_data, frame.width()).moved(pointer.x() - m_dragPoint.x());
    setChannelBw(side == 1 ? m_channelBw + 2 * moved : m_channelBw - 2 * moved, true);
    m_dragPoint = pointer;
}

// ---- the bands on the plot

bool Measure::isTraceShown(const Trace *trace) const
{
    return trace && trace->state().type() != StateTraceVariant::Blank && m_data &&
           m_data->frequency && !m_data->frequency->isZeroSpan();
}

QRectF Measure::channelPowerBand(const QRect &plotRect) const
{
    if (!m_data || !m_data->frequency || m_data->frequency->isZeroSpan())
        return QRectF();
    const PlotScale scale = plotScale(m_data->frequency, plotRect);
    if (!scale.isValid())
        return QRectF();
    const double centre = m_data->frequency->center().toDouble();
    return bandBetween(scale, centre - m_channelBw / 2, centre + m_channelBw / 2, plotRect);
}

QRectF Measure::obwBand(const QRect &plotRect) const
{
    if (!m_data || !m_data->frequency || m_data->frequency->isZeroSpan())
        return QRectF();
    const PlotScale scale = plotScale(m_data->frequency, plotRect);
    if (!scale.isValid())
        return QRectF();
    return bandBetween(scale, m_obwResult.lowerFrequency, m_obwResult.upperFrequency, plotRect);
}

QVector<QRectF> Measure::acprBands(const QRect &plotRect) const
{
    QVector<QRectF> bands;
    if (!m_data || !m_data->frequency || m_data->frequency->isZeroSpan())
        return bands;
    const PlotScale scale = plotScale(m_data->frequency, plotRect);
    if (!scale.isValid())
        return bands;
    const double centre = m_data->frequency->center().toDouble();
    // Each band where its frequencies lie, as the mouse finds it; on a
    // logarithmic axis the centre is not the plot's middle, and the two
    // bands of an offset differ in width.
    for (const AcprMeasure *offset : m_acprOffsets) {
        if (!offset->isOn())
            continue;
        const double half = offset->bandwidth() / 2;
        const double below = centre - offset->offset();
        const double above = centre + offset->offset();
        bands << bandBetween(scale, below - half, below + half, plotRect)
              << bandBetween(scale, above - half, above + half, plotRect);
    }
    return bands;
}

void Measure::paintChannelPower(QPainter *painter, const QRect &plotRect)
{
    if (!isTraceShown(m_channelPowerTrace))
        return;
    measChannelPower();
    const QRectF band = channelPowerBand(plotRect);
    if (band.isNull())
        return;
    const BandPainting painting(painter);
    outlineBand(painter, band);
    fillBand(painter, band);
}

void Measure::paintAcpr(QPainter *painter, const QRect &plotRect)
{
    if (!isTraceShown(m_channelPowerTrace))
        return;
    measAcprPower();
    const BandPainting painting(painter);
    for (const QRectF &band : acprBands(plotRect)) {
        outlineBand(painter, band);
        fillBand(painter, band);
    }
}

void Measure::paintObw(QPainter *painter, const QRect &plotRect)
{
    if (!isTraceShown(m_obwTrace))
        return;
    measObwPercent();
    const QRectF band = obwBand(plotRect);
    if (band.isNull())
        return;
    const BandPainting painting(painter);
    painter->setPen(QPen(bandOutline, 1));
    fillBand(painter, band);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(band);
}

// ---- channel power log

void Measure::channelPowerRecordSlot()
{
    if (isChannelPowerRecording()) {
        stopChannelPowerLog(false);
        return;
    }
    QVector<ChannelPowerLog::Offset> offsets;
    for (const AcprMeasure *offset : qAsConst(m_acprOffsets)) {
        if (offset->isOn())
            offsets.append({offset->index(), offset->offset(), offset->bandwidth()});
    }
    const double centre =
        m_data && m_data->frequency ? m_data->frequency->center().toDouble() : 0.0;
    if (!m_channelPowerLog.start(m_logFolder, QDateTime::currentDateTime(), centre, m_channelBw,
                                 offsets)) {
        qWarning().noquote() << "[Measure] cannot write the channel power log"
                             << m_channelPowerLog.fileName();
        MessageSink::warning(tr("警告"),
                             tr("无法写入记录文件") + QLatin1Char(':') +
                                 QDir::toNativeSeparators(m_channelPowerLog.fileName()),
                             false);
    }
    emit showChannelSignal();
}

void Measure::stopChannelPowerLog(bool failed)
{
    m_channelPowerLog.stop();
    if (failed) {
        qWarning().noquote() << "[Measure] channel power log ended by a write error"
                             << m_channelPowerLog.fileName();
        MessageSink::warning(tr("警告"),
                             tr("无法写入记录文件") + QLatin1Char(':') +
                                 QDir::toNativeSeparators(m_channelPowerLog.fileName()),
                             false);
    } else {
        MessageSink::information(tr("保存状态"), tr("保存的路径") + QLatin1Char(':') + m_logFolder,
                                 false);
    }
    emit showChannelSignal();
}

void Measure::appendChannelPowerLog()
{
    if (!isChannelPowerRecording() || !differs(m_channelPower, m_previousChannelPower))
        return;
    QVector<ChannelPowerLog::BandPowers> bands;
    for (int i = 0; i < m_acprOffsets.size(); ++i) {
        if (!m_acprOffsets.at(i)->isOn())
            continue;
        const AcprResult &p = m_acprPowers.at(size_t(i));
        // A measured band that did not change is the sweep before's: the
        // row waits for its pass. An unmeasured one leaves its cells empty.
        const bool measured = std::isfinite(p.lower) && std::isfinite(p.upper);
        if (measured && (!differs(p.lower, p.previousLower) || !differs(p.upper, p.previousUpper)))
            return;
        bands.append({p.lower, p.upper});
    }
    if (!m_channelPowerLog.append(QDateTime::currentDateTime(), m_channelPower, bands))
        stopChannelPowerLog(true);
}

void Measure::channelPowerDirectorySlot()
{
    const QString folder =
        FileDialogSink::current()->existingDirectory(tr("选择保存的位置"), m_logFolder);
    // A cancelled dialog answers nothing and changes nothing.
    if (folder.isEmpty())
        return;
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        qWarning() << "Directory created Faild";
        MessageSink::warning(tr("警告"), tr("创建文件夹失败"), false);
        return;
    }
    m_logFolder = folder;
    SettingsStore::write(QString::fromLatin1(SettingKeys::ChannelPowerDirectoryGroup),
                         QString::fromLatin1(SettingKeys::PathKey), folder);
    emit statusMessage(folder, 4000);
}

// ---- adjacent channels

double Measure::acprRequiredSpan() const
{
    double widest = 0.0;
    for (const AcprMeasure *offset : m_acprOffsets)
        widest = std::max(widest, offset->offset() + offset->bandwidth() / 2);
    return 2 * widest;
}

bool Measure::anyAcprOffsetOn() const
{
    return std::any_of(m_acprOffsets.cbegin(), m_acprOffsets.cend(),
                       [](const AcprMeasure *offset) { return offset->isOn(); });
}

void Measure::resetAcprOffsets()
{
    for (AcprMeasure *offset : qAsConst(m_acprOffsets)) {
        offset->setOn(false);
        offset->resetValues(defaultAcprOffset, defaultAcprBandwidth);
    }
    emit resetTableAcpr();
}

AcprResult Measure::acprPowers(int offset) const
{
    if (offset < 0 || offset >= maxAcprOffsets)
        return AcprResult();
    return m_acprPowers.at(size_t(offset));
}

bool Measure::bandLevel(const QVector<double> &points, int sweepPoints, double span,
                        double lowHz, double highHz, double rbw, double *level)
{
    if (sweepPoints < 2 || !(span > 0.0) || !(rbw > 0.0))
        return false;
    // Point i lies at i / (n - 1) of the span. An edge on the first or the
    // last point is within the sweep even when rounding puts it a hair past.
    const double last = sweepPoints - 1;
    const double perHz = last / span;
    const double reach = 1e-6;
    double low = lowHz * perHz;
    double high = highHz * perHz;
    if (!(low >= -reach) || !(high <= last + reach))
        return false;
    low = std::max(low, 0.0);
    high = std::min(high, last);
    // A copy shorter than the sweep holds no points for the band's end.
    const double meanMw = BandPower::meanOverBand(points, low, high);
    const double powerMw = meanMw * (highHz - lowHz) / rbw;
    // A band without power has no level.
    if (!(powerMw > 0.0) || !std::isfinite(powerMw))
        return false;
    *level = 10.0 * std::log10(powerMw);
    return true;
}

void Measure::measAcprPower()
{
    if (!m_acprState.isOn() || !isTraceShown(m_channelPowerTrace) || !m_data->sweep ||
        !m_data->bandwidth)
        return;
    const QVector<double> *source = m_channelPowerTrace->dataRef();
    if (!source || source->isEmpty())
        return;
    const QVector<double> points = *source;
    const int n = m_data->sweep->points();
    const double span = frequencySpan();
    const double rbw = m_data->bandwidth->rbw().toDouble();
    if (n <= 0 || !(span > 0.0) || !(rbw > 0.0))
        return;
    // The main channel must fit the sweep, as for channel power.
    if (!(m_channelBw <= span * (1.0 + 1e-9)))
        return;
    const Frequency *frequency = m_data->frequency;
    const double centre = frequency->center().toDouble() - frequency->start().toDouble();
    for (int k = 0; k < m_acprOffsets.size() && k < maxAcprOffsets; ++k) {
        AcprMeasure *offset = m_acprOffsets.at(k);
        if (!offset->isOn())
            continue;
        const double o = offset->offset();
        const double halfBand = offset->bandwidth() / 2;
        // A band the sweep does not hold has no power: it reads as not
        // measured, and the other bands and the log go on without it.
        double lower = std::numeric_limits<double>::quiet_NaN();
        double upper = lower;
        if (!bandLevel(points, n, span, centre - o - halfBand, centre - o + halfBand, rbw,
                       &lower) ||
            !bandLevel(points, n, span, centre + o - halfBand, centre + o + halfBand, rbw,
                       &upper)) {
            lower = std::numeric_limits<double>::quiet_NaN();
            upper = lower;
        }
        AcprResult &result = m_acprPowers.at(size_t(k));
        result.previousLower = result.lower;
        result.lower = lower;
        result.previousUpper = result.upper;
        result.upper = upper;
        offset->setResult(result);
    }
    emit updateTableAcpr();
    if (isChannelPowerRecording())
        appendChannelPowerLog();
}

AcprMeasure *Measure::selectedOffset() const
{
    if (m_selectedAcpr < 0 || m_selectedAcpr >= m_acprOffsets.size())
        return nullptr;
    return m_acprOffsets.at(m_selectedAcpr);
}

void Measure::selectAcprSlot(int index)
{
    m_selectedAcpr = index >= 0 && index < m_acprOffsets.size() ? index : 0;
}

void Measure::acprSwitchSlot(int state)
{
    AcprMeasure *offset = selectedOffset();
    if (!offset)
        return;
    offset->setOn(state != 0);
    if (state != 0 && !m_acprState.isOn())
        setAcprState(SwitchVariant(1));
    else if (!anyAcprOffsetOn())
        setAcprState(SwitchVariant(0));
}

template <typename Edit>
void Measure::editSelectedOffset(Edit &&edit)
{
    if (AcprMeasure *offset = selectedOffset())
        edit(offset);
    emit showAcprSignal();
}

void Measure::acprOffsetStepSlot(bool up)
{
    editSelectedOffset([up](AcprMeasure *offset) { offset->offsetStepSlot(up); });
}

void Measure::acprOffsetWheelSlot(int count)
{
    editSelectedOffset([count](AcprMeasure *offset) { offset->offsetWheelSlot(count); });
}

void Measure::acprOffsetInputSlot(QString value, signed char unit)
{
    editSelectedOffset([&](AcprMeasure *offset) { offset->offsetInputSlot(value, unit); });
}

void Measure::acprOffsetInputSlot(QString value)
{
    acprOffsetInputSlot(value, 0);
}

void Measure::acprBandwidthStepSlot(bool up)
{
    editSelectedOffset([up](AcprMeasure *offset) { offset->bandwidthStepSlot(up); });
}

void Measure::acprBandwidthWheelSlot(int count)
{
    editSelectedOffset([count](AcprMeasure *offset) { offset->bandwidthWheelSlot(count); });
}

void Measure::acprBandwidthInputSlot(QString value, signed char unit)
{
    editSelectedOffset([&](AcprMeasure *offset) { offset->bandwidthInputSlot(value, unit); });
}

void Measure::acprBandwidthInputSlot(QString value)
{
    acprBandwidthInputSlot(value, 0);
}

// ---- occupied bandwidth

void Measure::measObwPercent()
{
    if (!m_obwState.isOn() || !m_obwTrace || !m_data || !m_data->frequency || !m_data->sweep)
        return;
    const QVector<double> *source = m_obwTrace->dataRef();
    if (!source || source->isEmpty())
        return;
    const QVector<double> points = *source;
    const int n = m_data->sweep->points();
    // A copy shorter than the sweep lacks points that the walks would read.
    if (n <= 0 || points.size() < n)
        return;
    std::vector<double> powers(size_t(n), 0.0);
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        powers[size_t(i)] = BandPower::milliwatts(points.at(i));
        total += powers[size_t(i)];
    }
    // Half of the power left out is cut from each end.
    const double threshold = (100.0 - m_obwPercent) / 200.0 * total;
    int lower = 0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += powers[size_t(i)];
        if (sum >= threshold) {
            lower = i;
            break;
        }
    }
    int upper = 0;
    sum = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        sum += powers[size_t(i)];
        if (sum >= threshold) {
            upper = i;
            break;
        }
    }
    const double start = m_data->frequency->start().toDouble();
    const double span = frequencySpan();
    // The instrument's first point lies at the start and its last at the stop.
    const double spacing = n > 1 ? span / (n - 1) : 0.0;
    m_obwResult.lowerFrequency = start + lower * spacing;
    m_obwResult.upperFrequency = start + upper * spacing;
    m_obwResult.lowerLevel = points.at(lower);
    m_obwResult.upperLevel = points.at(upper);
    m_obwResult.bandwidth = m_obwResult.upperFrequency - m_obwResult.lowerFrequency;
    emit showObwMeasValueSignal();
}

void Measure::setObwResult(const ObwResult &result)
{
    m_obwResult = result;
    emit showObwMeasValueSignal();
}

void Measure::setObwPercent(double percent)
{
    m_obwPercent =
        std::clamp(percent, DeviceLimits::MIN_OBW_PERCENT,
                   std::max(DeviceLimits::MIN_OBW_PERCENT, DeviceLimits::MAX_OBW_PERCENT));
    emit showObwSignal();
}

void Measure::percentInputSlot(QString value, signed char unit)
{
    Q_UNUSED(unit)
    if (value.isEmpty())
        return;
    bool ok = false;
    double percent = value.remove(QLatin1Char('%')).trimmed().toDouble(&ok);
    // A text that is no number reads as 0, which the limits raise to the least percent.
    if (!ok || std::isnan(percent))
        percent = 0.0;
    setObwPercent(percent);
}

void Measure::percentStepSlot(bool up)
{
    setObwPercent(m_obwPercent + (up ? 10.0 : -10.0));
}

void Measure::percentWheelSlot(int count)
{
    setObwPercent(m_obwPercent + count * minResolution(m_obwPercent, 0.01));
}
