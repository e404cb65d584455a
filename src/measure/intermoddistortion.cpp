#include "measure/intermoddistortion.h"

#include "analysis/marker/marker.h"
#include "core/device/devicelimits.h"
#include "core/values/freqvariant.h"
#include "core/values/statetracevariant.h"
#include "hub/preset/presetbytes.h"
#include "measure/suiterecordlayout.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace PresetBytes;

namespace {

const double unknown = std::numeric_limits<double>::quiet_NaN();
// The lowest tone while the preamplifier is on, Hz.
constexpr double preampLowestTone = 100e3;

namespace ToiRecord = SuiteRecordLayout::Toi;

} // namespace

IntermodDistortion::IntermodDistortion(BaseSpectrumData *data, AnalyseTraceData *traces,
                                       QObject *parent)
    : SpectrumBase(parent), m_data(data), m_traces(traces), m_f1(unknown), m_f2(unknown),
      m_lowProduct(unknown), m_highProduct(unknown), m_levelF1(unknown), m_levelF2(unknown),
      m_levelLowProduct(unknown), m_levelHighProduct(unknown), m_lowRel(unknown), m_highRel(unknown)
{
    for (int i = 1; i <= MarkerCount; ++i) {
        auto *marker = new Marker(data, this);
        marker->setIndex(quint16(i));
        m_markers.append(marker);
    }
}

// ---- tones

void IntermodDistortion::refreshLimits()
{
    m_upperLimit = DeviceLimits::MAXFREQ;
    const bool preamp = m_data && m_data->ampt && m_data->ampt->preamp().isOn();
    m_lowerLimit = preamp ? preampLowestTone : DeviceLimits::MINFREQ;
}

double IntermodDistortion::limitedTone(double hz) const
{
    return std::max(m_lowerLimit, std::min(hz, m_upperLimit));
}

void IntermodDistortion::updateProducts()
{
    m_lowProduct = 2 * m_f1 - m_f2;
    m_highProduct = 2 * m_f2 - m_f1;
}

void IntermodDistortion::setLowTone(const QVariant &hz)
{
    bool ok = false;
    double wanted = hz.toDouble(&ok);
    if (ok && !std::isnan(m_f2) && !(wanted < m_f2))
        wanted = m_f2;
    refreshLimits();
    if (ok && !std::isnan(wanted))
        m_f1 = limitedTone(wanted);
    updateProducts();
    emit updateSignal();
    emit showToiMeasSignal();
}

void IntermodDistortion::setHighTone(const QVariant &hz)
{
    bool ok = false;
    double wanted = hz.toDouble(&ok);
    if (ok && !std::isnan(m_f1) && !(wanted > m_f1))
        wanted = m_f1;
    refreshLimits();
    if (ok && !std::isnan(wanted))
        m_f2 = limitedTone(wanted);
    updateProducts();
    emit updateSignal();
}

// ---- measurement

void IntermodDistortion::calculate()
{
    if (!m_target || !m_data || !m_data->frequency || !m_data->sweep)
        return;
    const QVector<double> *levels = m_target->dataRef();
    const double start = m_data->frequency->start().toDouble();
    const double span = m_data->frequency->span().toDouble();
    const int n = m_data->sweep->points();
    // A zero span has no frequency axis to read the tones from.
    if (!levels || !(span > 0.0) || n <= 0)
        return;
    // The instrument's point i lies at start + i / (n - 1) x span. A
    // frequency more than half a point outside the sweep was never measured:
    // it has no level, and no level relative to it.
    const double pointSpacing = n > 1 ? span / (n - 1) : span;
    // The tones this sweep shows, then the levels at them and their
    // products: read at the tones of the sweep before, the products of a
    // moved tone would lie where nothing was measured.
    if (m_lowAuto || m_highAuto)
        followPeaks(*levels, start, pointSpacing);
    const auto level = [&](double hz) {
        const double k = std::round((hz - start) / pointSpacing);
        if (!std::isfinite(k) || k < 0.0 || k > double(n - 1) || k >= double(levels->size()))
            return unknown;
        return levels->at(int(k));
    };
    m_levelLowProduct = level(m_lowProduct);
    m_levelF1 = level(m_f1);
    m_levelF2 = level(m_f2);
    m_levelHighProduct = level(m_highProduct);
    m_lowRel = m_levelLowProduct - m_levelF1;
    m_highRel = m_levelHighProduct - m_levelF2;
}

// The two highest of the first four peaks become the tones. Fewer than three
// peaks give 0 Hz, which the tone limits then raise. The peaks are the
// sweep's own points that stand above their neighbours, not the drawing's:
// the sweep is measured whether or not a plot shows it.
void IntermodDistortion::followPeaks(const QVector<double> &levels, double start, double spacing)
{
    QVector<int> peaks;
    for (int i = 1; i + 1 < levels.size(); ++i) {
        if (levels.at(i) > levels.at(i - 1) && levels.at(i) >= levels.at(i + 1))
            peaks << i;
    }
    std::stable_sort(peaks.begin(), peaks.end(),
                     [&levels](int a, int b) { return levels.at(a) > levels.at(b); });
    double p1 = 0.0;
    double p2 = 0.0;
    if (peaks.size() > 2) {
        p1 = start + peaks.at(0) * spacing;
        p2 = start + peaks.at(1) * spacing;
    }
    if (m_lowAuto)
        setLowTone(std::min(p1, p2));
    if (m_highAuto)
        setHighTone(std::max(p1, p2));
}

void IntermodDistortion::refreshMarkers()
{
    calculate();
    const double frequencies[MarkerCount] = {m_lowProduct, m_f1, m_f2, m_highProduct};
    for (int i = 0; i < MarkerCount; ++i) {
        if (std::isfinite(frequencies[i]))
            m_markers.at(i)->setFreq(frequencies[i]);
    }
    emit updateSignal();
}

// ---- switches and the target

void IntermodDistortion::setMarkersOn(bool on)
{
    for (Marker *marker : qAsConst(m_markers))
        marker->setState(on ? Marker::NORMal : Marker::OFF);
}

void IntermodDistortion::setLowAuto(bool on)
{
    m_lowAuto = on;
    emit showSignal();
}

void IntermodDistortion::setHighAuto(bool on)
{
    m_highAuto = on;
    emit showSignal();
}

void IntermodDistortion::setToiState(const SwitchVariant &state)
{
    const bool on = state.isOn() && m_target && !m_target->isBlank();
    m_on = on;
    if (state.isOn() && !on) {
        setMarkersOn(false);
    } else if (on) {
        setLowAuto(true);
        setHighAuto(true);
        m_target->setIntermodPeaksEnabled(SwitchVariant(1));
        m_target->setMeasureMarkers(QList<PlacedMarker *>(m_markers.begin(), m_markers.end()));
        setMarkersOn(true);
    } else {
        setLowAuto(false);
        setHighAuto(false);
        if (m_target)
            m_target->setIntermodPeaksEnabled(SwitchVariant(0));
        setMarkersOn(false);
    }
    emit showToiWidget(on);
    emit showToiMeasOptSignal();
}

// The new target searches its peaks only while the measurement runs: a trace
// the measurement merely points at pays for no peak search.
void IntermodDistortion::setTargetTrace(Trace *trace)
{
    m_target = trace;
    if (m_target) {
        if (m_on)
            m_target->setIntermodPeaksEnabled(SwitchVariant(1));
        m_target->setMeasureMarkers(QList<PlacedMarker *>(m_markers.begin(), m_markers.end()));
    }
    emit showSignal();
}

// ---- state

void IntermodDistortion::preset()
{
    setToiState(SwitchVariant(0));
    setLowAuto(false);
    setHighAuto(false);
    // Typed afresh: the old F2 must not hold the new F1 down.
    m_f2 = unknown;
    setLowTone(FreqVariant(QStringLiteral("1 GHz")).toDouble());
    setHighTone(FreqVariant(QStringLiteral("1.5 GHz")).toDouble());
    setMarkersOn(false);
}

void IntermodDistortion::saveState(char *record) const
{
    putDouble(record, ToiRecord::lowTone, m_f1);
    putDouble(record, ToiRecord::highTone, m_f2);
    putI32(record, ToiRecord::trace, m_target ? m_target->index() : 0);
    putSwitch(record, ToiRecord::switches, m_on);
    putSwitch(record, ToiRecord::lowToneAuto, m_lowAuto);
    putSwitch(record, ToiRecord::highToneAuto, m_highAuto);
}

// Both tones come from the record, even one that follows the peaks (the
// peaks replace it at the next repaint): the tones in force must not hold a
// saved tone down. A saved tone that is no number keeps the one in force.
void IntermodDistortion::loadState(const char *record)
{
    setToiState(SwitchVariant(switchAt(record, ToiRecord::switches) ? 1 : 0));
    const double keptHigh = m_f2;
    const double savedHigh = doubleAt(record, ToiRecord::highTone);
    m_f2 = unknown;
    setLowTone(doubleAt(record, ToiRecord::lowTone));
    setHighTone(std::isnan(savedHigh) ? keptHigh : savedHigh);
    setLowAuto(switchAt(record, ToiRecord::lowToneAuto));
    setHighAuto(switchAt(record, ToiRecord::highToneAuto));
    const int number = i32(record, ToiRecord::trace);
    if (Trace *trace = m_traces ? m_traces->trace(number - 1) : nullptr)
        setTargetTrace(trace);
}

// ---- slots

void IntermodDistortion::toiSwitchSlot(bool value)
{
    setToiState(SwitchVariant(value ? 1 : 0));
}

void IntermodDistortion::targetTraceSlot(int index)
{
    if (Trace *trace = m_traces ? m_traces->trace(index) : nullptr)
        setTargetTrace(trace);
}

void IntermodDistortion::lowMonophonicFreqAutoSlot(bool value)
{
    setLowAuto(value);
}

void IntermodDistortion::highMonophonicFreqAutoSlot(bool value)
{
    setHighAuto(value);
}

void IntermodDistortion::lowMonophonicFreqPressSlot()
{
    setLowAuto(!m_lowAuto);
}

void IntermodDistortion::highMonophonicFreqPressSlot()
{
    setHighAuto(!m_highAuto);
}

void IntermodDistortion::lowMonophonicFreqStepSlot(bool up)
{
    setLowAuto(false);
    setLowTone(m_f1 + (up ? m_f1 : -m_f1) / 10);
}

void IntermodDistortion::lowMonophonicFreqWheelSlot(int count)
{
    setLowAuto(false);
    setLowTone(m_f1 + count * m_f1 / 100);
}

void IntermodDistortion::lowMonophonicFreqInputSlot(QString value, signed char unit)
{
    setLowAuto(false);
    FreqVariant tone;
    if (tone.fromString(value, unit))
        setLowTone(tone.toDouble());
    else
        emit showSignal();
}

void IntermodDistortion::highMonophonicFreqStepSlot(bool up)
{
    setHighAuto(false);
    setHighTone(m_f2 + (up ? m_f2 : -m_f2) / 10);
}

void IntermodDistortion::highMonophonicFreqWheelSlot(int count)
{
    setHighAuto(false);
    setHighTone(m_f2 + count * m_f2 / 100);
}

void IntermodDistortion::highMonophonicFreqInputSlot(QString value, signed char unit)
{
    setHighAuto(false);
    FreqVariant tone;
    if (tone.fromString(value, unit))
        setHighTone(tone.toDouble());
    else
        emit showSignal();
}
