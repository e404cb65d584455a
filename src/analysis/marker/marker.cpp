#include "analysis/marker/marker.h"

#include "analysis/marker/noisedensity.h"
#include "analysis/marker/peaksearch.h"
#include "core/device/devicelimits.h"
#include "core/plot/paintkey.h"
#include "core/plot/plotmapping.h"
#include "core/plot/plottextplacement.h"
#include "core/style/usercolors.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/ampt.h"
#include "model/settings/basebw.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/basetrace.h"

#include <QDebug>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Marker X argument, form A: whole Hz without decimals, else two.
QString hzTextA(double f)
{
    return FreqVariant(f, FreqVariant::Hz).toNumberString(FreqVariant::Hz);
}

// Marker X and centre step argument, form B: one decimal.
QString hzTextB(double f)
{
    return FreqVariant(f, FreqVariant::Hz).decimalText(-1, false);
}

// A bare number for the settings groups' input slots with every digit the
// value has: a rounded text would move the axis away from the marker.
QString fullNumberText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

double frequencyOffset(const BaseSpectrumData *data)
{
    return data && data->frequency ? data->frequency->offset().toDouble() : 0.0;
}

PlacedMarker *makeTraceMarker(BaseSpectrumData *bundle, QObject *parent)
{
    return new Marker(bundle, parent);
}

// Installed as soon as the markers are part of the program, before any trace
// is built.
const bool traceMarkersInstalled = (setTraceMarkerFactory(&makeTraceMarker), true);

constexpr int labelPixelSize = 15;
// The noise marker averages the points within a tenth of the trace's points
// on either side of it, and at least this many.
constexpr double noiseHalfWidthShare = 0.1;
constexpr int noiseMinimumHalfWidth = 8;
// Marker symbols and labels near an edge of the plot move inwards by this.
constexpr int labelShift = 12;

// A trace's points lie from pixel 0 to the plot's size less one (its last
// point on the last pixel): a position scaled by that length to a plot of
// another size stays on the same trace point, where one scaled by the sizes
// falls between two and reads a level between theirs. 1 when the plot had
// no length to scale from.
double axisScale(int size, int previousSize)
{
    return previousSize > 1 ? double(size - 1) / double(previousSize - 1) : 1.0;
}

} // namespace

void Marker::installTraceMarkerFactory()
{
    Q_UNUSED(traceMarkersInstalled)
    setTraceMarkerFactory(&makeTraceMarker);
}

const QStringList &stateKeywords()
{
    static const QStringList keywords = {QStringLiteral("OFF"),   QStringLiteral("NORMal"),
                                         QStringLiteral("DELTa"), QStringLiteral("0"),
                                         QStringLiteral("NORM"),  QStringLiteral("DELT")};
    return keywords;
}

Marker::Marker(BaseSpectrumData *modeData, QObject *parent)
    : SpectrumBase(parent), m_modeData(modeData)
{
    // stateChanged may cross a queued connection or be recorded by a spy.
    static const int stateTypeId = qRegisterMetaType<Marker::StateType>("Marker::StateType");
    Q_UNUSED(stateTypeId)
    m_deltaPoint = new MarkerPoint(modeData, this);
    m_point = new MarkerPoint(modeData, this);
    m_ndbLeft = new MarkerPoint(modeData, this);
    m_ndbRight = new MarkerPoint(modeData, this);
    m_referencePoint = new MarkerPoint(modeData, this);
}

Marker::~Marker() = default;

bool Marker::hasTracePoints() const
{
    return m_traceData && !m_traceData->isEmpty();
}

bool Marker::hasFrequencyGroup() const
{
    return m_modeData && m_modeData->frequency;
}

bool Marker::isZeroSpan() const
{
    return m_modeData && m_modeData->frequency && m_modeData->frequency->isZeroSpan();
}

void Marker::sendCommand(const QString &command)
{
    emit send(Content{0, 0, command});
}

void Marker::sendMode(int state)
{
    sendCommand(scpiMarkerModeCmd(stateKeywords().value(state), m_index));
}

void Marker::sendX(const QString &argument)
{
    sendCommand(scpiMarkerXCmd(argument, m_index));
    // What the instrument read, or could not read, at the old place says
    // nothing of the new one: the trace speaks until it reads again.
    m_levelUnreadable = false;
    m_point->clearOffset();
    emit positionSent(m_index);
}

void Marker::sendPosition()
{
    sendX(hzTextB(m_state == DELTa ? deltaValue().frequency() : m_point->frequency()));
}

double Marker::refLevelValue() const
{
    return m_modeData && m_modeData->ampt ? m_modeData->ampt->refLevel().toDouble() : 0.0;
}

void Marker::setTraceIndex(int traceNumber)
{
    m_traceIndex = traceNumber;
    emit showMarker();
}

void Marker::setUpdate(bool on)
{
    m_update = on;
    emit showMarker();
}

void Marker::clearPeakLists()
{
    m_searchList.clear();
    m_displayList.clear();
}

// Right after a retune the trace still shows the old sweep (or nothing) on
// the new axis: a level read there belongs to no signal at the reference's
// frequency, so it only stands in until the first sweep at the new settings.
void Marker::copyPointToReference()
{
    *m_referencePoint = *m_point;
    m_referencePoint->calcAmplitude(m_plotRect, refLevelValue());
    m_referencePending = !m_sweepCurrent;
}

bool Marker::onAxis(const MarkerPoint &p) const
{
    MarkerPoint probe(p);
    probe.placeAtFrequency(p.frequency(), m_plotRect);
    return probe.frequency() == p.frequency();
}

bool Marker::retakeReferenceLevel()
{
    if (!m_sweepCurrent || !hasTracePoints() || !onAxis(*m_referencePoint))
        return false;
    snapToTrace(m_referencePoint);
    // The instrument's correction was measured against the old trace.
    m_referencePoint->clearOffset();
    m_referencePending = false;
    return true;
}

void Marker::setState(int type)
{
    if (m_state == OFF && type != OFF) {
        const int width = m_plotRect.right() - m_plotRect.left() + 1;
        placeAtX(width * 0.5);
        m_previousPlotRect = m_plotRect;
        if (type == DELTa)
            copyPointToReference();
    } else if (m_state != OFF && type == DELTa) {
        copyPointToReference();
    }
    if (type == OFF) {
        if (m_continuousPeak.isOn())
            setPeakSearch(SwitchVariant(0));
        m_continuousPeak.setOn(false);
    }
    m_state = type;
    emit showMarker();
    emit showMarkerMeasValue();
    emit stateChanged(m_index, static_cast<StateType>(m_state));
}

// A delta marker's X is its distance from the reference, as in every other
// delta command: right after the switch that distance is 0. An X after OFF
// would switch the instrument's marker on again.
void Marker::stateSwitchSlot(Marker::StateType type)
{
    setState(type);
    sendMode(m_state);
    if (m_state != OFF)
        sendX(hzTextA(m_state == DELTa ? deltaValue().frequency() : m_point->frequency()));
}

void Marker::sendStateToDevice(Marker::StateType type)
{
    sendMode(type);
}

void Marker::sendOffToDevice(bool continuousPeakWasOn)
{
    if (continuousPeakWasOn)
        sendCommand(scpiMarkerContinuousPeakCmd(QStringLiteral("OFF"), m_index));
    sendMode(OFF);
}

void Marker::setFctn(int f)
{
    if (m_state == OFF && f != 0)
        setState(NORMal);
    m_fctn = f;
    emit showMarker();
}

void Marker::preset()
{
    setState(OFF);
    m_fctn = 0;
    if (m_modeData && m_modeData->frequency)
        m_point->placeAtFrequency(m_modeData->frequency->center().toDouble(), m_plotRect);
    m_traceIndex = 1;
    m_peakNdb = DecibelVariant(10.0);
    m_ndbValue = NdbVariant(3.0);
    m_update = true;
    m_peakSearchMode.setOn(true);
    m_peakListSize = 10;
    // Told once everything is reset: told earlier, the panels would show the
    // old place and trace of a marker that no longer has them.
    emit showMarker();
}

void Marker::placeAtX(double x)
{
    if (!hasTracePoints())
        return;
    const QVector<QPointF> &pts = *m_traceData;
    int chosen = 0;
    if (x > pts.first().x()) {
        int k = 0;
        while (k < pts.size() && pts.at(k).x() < x)
            ++k;
        if (k >= pts.size()) {
            chosen = pts.size() - 1;
        } else {
            const double left = x - pts.at(k - 1).x();
            const double right = pts.at(k).x() - x;
            chosen = right < left ? k : k - 1;
        }
    }
    m_point->setPos(pts.at(chosen));
    m_point->calcFrequency(m_plotRect);
}

void Marker::setFreq(double f)
{
    m_point->placeAtFrequency(f, m_plotRect);
    m_placePending = m_plotRect.width() <= 0;
    snapToTrace(m_point);
}

void Marker::setFreqInput(const QVariant &value)
{
    if (isZeroSpan() || !isPlaced())
        return;
    // Through the command text and back, so a fraction of a Hz keeps two decimals.
    const double f = hzTextA(value.toDouble()).toDouble();
    m_point->placeAtFrequency(f, m_plotRect);
    emit showMarker();
}

void Marker::freqSlot(double value)
{
    if (isZeroSpan() || !isPlaced())
        return;
    setFreqInput(FreqVariant(value, FreqVariant::Hz));
    sendX(hzTextA(value));
}

void Marker::setReferenceFreq(double f)
{
    m_referencePoint->placeAtFrequency(f, m_plotRect);
}

void Marker::setDeltaFreqInput(const QVariant &delta)
{
    const double f =
        qBound(0.0, m_referencePoint->frequency() + delta.toDouble(), DeviceLimits::MAXFREQ);
    qDebug() << "refMarker:" << m_referencePoint->frequency() << "marker:" << m_point->frequency();
    m_point->placeAtFrequency(f, m_plotRect);
    snapToTrace(m_point);
    qDebug() << "refMarker:" << m_referencePoint->frequency() << "marker:" << m_point->frequency();
    emit showMarker();
}

void Marker::freqDeltaSlot(double value)
{
    if (isZeroSpan() || !isPlaced())
        return;
    setDeltaFreqInput(FreqVariant(value, FreqVariant::Hz));
    sendX(hzTextA(deltaValue().frequency()));
}

void Marker::updatePosition()
{
    if (m_state == OFF)
        return;
    m_point->placeAtFrequency(m_point->frequency(), m_plotRect);
    if (m_state == DELTa) {
        // The reference is a frequency, not a place on the screen: a span
        // that leaves it out puts its symbol at the edge, never its
        // frequency, or every delta read afterwards would be a new one.
        const double reference = m_referencePoint->frequency();
        m_referencePoint->placeAtFrequency(reference, m_plotRect);
        m_referencePoint->setFrequency(reference);
        m_referencePoint->placeAtAmplitude(m_referencePoint->amplitude(), m_plotRect,
                                           refLevelValue());
    }
    clearPeakLists();
}

// Only the point dragged takes its frequency from where it lies: the other
// one may stand off the screen, where its x says nothing of its frequency.
void Marker::dragPoint(const QPointF &pos, const QRect &area)
{
    m_point->setPos(QPointF(qBound(0.0, pos.x(), double(area.width())),
                            qBound(0.0, pos.y(), double(area.height()))));
    if (!isZeroSpan() && isPlaced()) {
        m_point->calcFrequency(m_plotRect);
        emit showMarker();
    }
}

void Marker::dragReferencePoint(const QPointF &pos, const QRect &area)
{
    m_referencePoint->setPos(QPointF(qBound(0.0, pos.x(), double(area.width())),
                                     qBound(0.0, pos.y(), double(area.height()))));
    // The user set the reference level by hand.
    m_referencePending = false;
    if (!isZeroSpan() && isPlaced()) {
        m_referencePoint->calcFrequency(m_plotRect);
        emit showMarker();
    }
}

void Marker::recalcFrequencies()
{
    m_point->calcFrequency(m_plotRect);
    m_referencePoint->calcFrequency(m_plotRect);
    emit showMarker();
}

void Marker::snapToTrace(MarkerPoint *p)
{
    if (!p || !hasTracePoints())
        return;
    const QVector<QPointF> &pts = *m_traceData;
    const QPointF at = p->pos();
    for (const QPointF &q : pts) {
        if (q == at) {
            p->setY(q.y());
            return;
        }
    }
    int j = 0;
    while (j < pts.size() && pts.at(j).x() < at.x())
        ++j;
    if (j >= pts.size())
        j = pts.size() - 1;
    if (j == 0) {
        p->setY(pts.first().y());
        return;
    }
    const QPointF &a = pts.at(j - 1);
    const QPointF &b = pts.at(j);
    const double dx = b.x() - a.x();
    p->setY(dx != 0.0 ? a.y() + (b.y() - a.y()) * (at.x() - a.x()) / dx : b.y());
}

void Marker::stepPoints(short n)
{
    if (!hasTracePoints())
        return;
    const int magnitude = std::abs(int(n));
    int moves = n;
    if (magnitude > 10)
        moves = 8 * n;
    else if (magnitude >= 8)
        moves = 4 * n;
    else if (magnitude >= 6)
        moves = 2 * n;
    const QVector<QPointF> &pts = *m_traceData;
    const double x = m_point->x();
    double target = x;
    const bool linear = isZeroSpan() || (m_modeData && m_modeData->frequency &&
                                         m_modeData->frequency->scaleType().isLin());
    if (pts.size() == 1) {
        target = x + 1;
    } else if (linear) {
        target = x + moves * (pts.at(1).x() - pts.at(0).x());
    } else {
        int i = 0;
        while (i < pts.size() && pts.at(i).x() < x)
            ++i;
        i = qMin(i, pts.size() - 1);
        const int j = i + moves;
        if (j < 0)
            target = 1;
        else if (j >= pts.size())
            target = pts.last().x();
        else
            target = x + (pts.at(j).x() - pts.at(i).x());
    }
    placeAtX(target);
}

void Marker::setAmplitude(double dbm)
{
    m_levelUnreadable = false;
    m_point->clearOffset();
    m_point->placeAtAmplitude(AmptVariant(dbm, AmptVariant::Dbm), m_plotRect, refLevelValue());
    emit showMarker();
    emit showMarkerMeasValue();
}

void Marker::setReportedAmplitude(double dbm)
{
    // The correction is the instrument's reading against the trace where
    // the marker stands now: a marker moved since the last paint still holds
    // the level of its old place, which the next paint replaces.
    const QPointF drawnAt = m_point->pos();
    if (m_update)
        snapToTrace(m_point);
    // Moved onto its trace's point: the plot shows it there.
    if (m_point->pos() != drawnAt)
        emit showMarker();
    if (m_plotRect.height() > 1)
        m_point->calcAmplitude(m_plotRect, refLevelValue());
    const double offset = dbm - m_point->amplitudeValue();
    // A held sweep is polled on and on with the same answer: one that
    // changes nothing shown is not told to anyone.
    if (!m_levelUnreadable && m_point->hasOffset() && m_point->offset() == offset)
        return;
    m_levelUnreadable = false;
    m_point->setOffset(offset);
    emit showMarkerMeasValue();
}

void Marker::setLevelUnreadable()
{
    if (m_levelUnreadable)
        return;
    m_levelUnreadable = true;
    m_point->clearOffset();
    emit showMarkerMeasValue();
}

void Marker::clearReportedAmplitude()
{
    if (!m_point->hasOffset())
        return;
    m_point->clearOffset();
    emit showMarkerMeasValue();
}

MarkerPoint Marker::deltaValue()
{
    *m_deltaPoint = MarkerPoint(*m_point, *m_referencePoint);
    return MarkerPoint(*m_deltaPoint);
}

void Marker::sendMarkerDeltaToDevice()
{
    sendMode(NORMal);
    sendX(hzTextB(m_referencePoint->frequency()));
    sendMode(DELTa);
    sendX(hzTextB(deltaValue().frequency()));
}

void Marker::setPeakSearch(const SwitchVariant &on)
{
    m_continuousPeak = on;
    emit peakSearchChanged(this);
    emit showMarker();
}

void Marker::peakSearchSwitchSlot(bool value)
{
    if (m_state == OFF)
        setState(NORMal);
    setPeakSearch(SwitchVariant(value ? 1 : 0));
    sendCommand(scpiMarkerContinuousPeakCmd(
        m_continuousPeak.isOn() ? QStringLiteral("ON") : QStringLiteral("OFF"), m_index));
}

void Marker::switchOnIfOff()
{
    if (m_state == OFF)
        stateSwitchSlot(NORMal);
}

// The frequency group's input slots take the frequency as displayed, offset
// included; the marker's own frequency is without it.
void Marker::toCenter()
{
    if (!hasFrequencyGroup() || isZeroSpan())
        return;
    switchOnIfOff();
    if (!isPlaced())
        return;
    const double f = m_point->frequency();
    m_modeData->frequency->centerInputSlot(fullNumberText(f + frequencyOffset(m_modeData)), 0);
    if (m_state == NORMal)
        sendX(hzTextB(f));
    else
        sendMarkerDeltaToDevice();
}

void Marker::toStart()
{
    if (!hasFrequencyGroup() || isZeroSpan())
        return;
    switchOnIfOff();
    if (m_state != NORMal)
        return;
    const double f = m_point->frequency();
    m_modeData->frequency->startInputSlot(fullNumberText(f + frequencyOffset(m_modeData)), 0);
    sendX(hzTextB(f));
}

void Marker::toStop()
{
    if (!hasFrequencyGroup() || isZeroSpan())
        return;
    switchOnIfOff();
    if (m_state != NORMal)
        return;
    const double f = m_point->frequency();
    m_modeData->frequency->setStop(FreqVariant(f, FreqVariant::Hz));
    m_modeData->frequency->stopInputSlot(fullNumberText(f + frequencyOffset(m_modeData)), 0);
    sendX(hzTextB(f));
}

void Marker::toStep()
{
    switchOnIfOff();
    sendCommand(scpiFreqCenterStepCmd(hzTextB(m_point->frequency())));
}

// The reference level slot takes the level as displayed, with the reference
// level offset, so the marker's level goes in the same way.
void Marker::toRefLevel()
{
    switchOnIfOff();
    if (!m_modeData || !m_modeData->ampt)
        return;
    m_point->calcAmplitude(m_plotRect, refLevelValue());
    const double shown = m_point->amplitude().toDouble() + m_modeData->ampt->refOffset().toDouble();
    m_modeData->ampt->refInputSlot(AmptVariant(shown, AmptVariant::Dbm).toString(AmptVariant::Dbm),
                                   0);
    sendPosition();
}

void Marker::toSpanDelta()
{
    if (m_state != DELTa || !hasFrequencyGroup() || !m_modeData->sweep)
        return;
    const double delta = m_deltaPoint->frequency();
    if (!isZeroSpan()) {
        // The span runs from the reference to the marker, so both stay on
        // the screen. The instrument holds a marker inside its span and puts
        // one set outside it at the nearer edge: the delta is sent once the
        // new span holds both points.
        const double reference = m_referencePoint->frequency();
        const double target = reference + delta;
        Frequency *frequency = m_modeData->frequency;
        frequency->spanInputSlot(fullNumberText(std::fabs(delta)), 0);
        frequency->centerInputSlot(
            fullNumberText(reference + delta / 2.0 + frequencyOffset(m_modeData)), 0);
        // Each retune placed both points again on the axis of the moment,
        // which may have left them out and moved them to an edge.
        m_point->placeAtFrequency(target, m_plotRect);
        snapToTrace(m_point);
        m_referencePoint->placeAtFrequency(reference, m_plotRect);
        m_referencePoint->setFrequency(reference);
        sendMarkerDeltaToDevice();
        emit showMarker();
    } else {
        m_modeData->sweep->setTimeAuto(TimeVariant(delta, TimeVariant::Ns));
        m_modeData->sweep->timeInputSlot(fullNumberText(delta), TimeVariant::Ns);
    }
}

void Marker::toCenterDelta()
{
    if (m_state != DELTa || !hasFrequencyGroup() || !m_modeData->sweep)
        return;
    const double delta = deltaValue().frequency();
    if (!isZeroSpan()) {
        m_modeData->frequency->centerInputSlot(
            fullNumberText(std::fabs(delta) + frequencyOffset(m_modeData)), 0);
        sendMarkerDeltaToDevice();
    } else {
        m_modeData->sweep->timeInputSlot(fullNumberText(delta), TimeVariant::Ns);
    }
}

int Marker::peakStartIndex() const
{
    if (!hasTracePoints() || !m_modeData || !m_modeData->frequency || !m_modeData->bandwidth)
        return 0;
    const Frequency *freq = m_modeData->frequency;
    return indexForFrequency(freq->start().toDouble(), freq->stop().toDouble(),
                             m_modeData->bandwidth->rbw().toDouble(), freq->scaleType().isLin(),
                             *m_traceData);
}

int Marker::extremeIndex(bool highest) const
{
    return PeakSearch::extremeIndex(*m_traceData, peakStartIndex(), highest);
}

void Marker::takeTracePoint(MarkerPoint *p, int index)
{
    p->setPos(m_traceData->at(index));
    p->calcFrequency(m_plotRect);
}

bool Marker::searchPeak()
{
    switchOnIfOff();
    if (!hasTracePoints() || peakStartIndex() >= m_traceData->size())
        return false;
    takeTracePoint(m_point, extremeIndex(m_peakSearchMode.isMax()));
    return true;
}

bool Marker::searchMinimum()
{
    switchOnIfOff();
    if (!hasTracePoints() || peakStartIndex() >= m_traceData->size())
        return false;
    takeTracePoint(m_point, extremeIndex(false));
    return true;
}

bool Marker::searchPeakPeak()
{
    stateSwitchSlot(DELTa);
    if (!hasTracePoints() || peakStartIndex() >= m_traceData->size())
        return false;
    takeTracePoint(m_point, extremeIndex(true));
    takeTracePoint(m_referencePoint, extremeIndex(false));
    sendMarkerDeltaToDevice();
    return true;
}

MarkerPoint Marker::listPoint(int index) const
{
    MarkerPoint p(m_modeData, m_traceData->at(index));
    p.calcFrequency(m_plotRect);
    p.calcAmplitude(m_plotRect, refLevelValue());
    return p;
}

bool Marker::searchPeakList()
{
    m_searchList.clear();
    if (!hasTracePoints())
        return false;
    const double div = scaleDivDb();
    const int height = m_plotRect.bottom() - m_plotRect.top() + 1;
    // The plot spans ten divisions.
    const double excursion = div > 0 ? height * m_peakNdb.toDouble() / (10.0 * div) : 0.0;
    const QVector<int> found =
        PeakSearch::listIndices(*m_traceData, peakStartIndex(), excursion,
                                m_peakSearchMode.isMax());
    for (int index : found)
        m_searchList.append(listPoint(index));
    return !m_searchList.isEmpty();
}

void Marker::buildDisplayList()
{
    m_displayList = m_searchList;
    if (!m_peakSortOrder.isOn()) {
        std::stable_sort(m_displayList.begin(), m_displayList.end(),
                         m_peakSearchMode.isMax() ? &MarkerPoint::higherFirst
                                                  : &MarkerPoint::lowerFirst);
    }
    if (m_peakListSize >= 0 && m_peakListSize < m_displayList.size())
        m_displayList.erase(m_displayList.begin() + m_peakListSize, m_displayList.end());
}

QList<MarkerPoint> Marker::topPeaks(int count) const
{
    if (m_displayList.isEmpty())
        return {};
    return m_displayList.mid(0, std::max(1, count));
}

void Marker::takeListEntry(const MarkerPoint &entry)
{
    m_point->assign(entry);
}

bool Marker::searchPeakLeft()
{
    switchOnIfOff();
    if (!searchPeakList())
        return false;
    for (int i = m_searchList.size() - 1; i >= 0; --i) {
        if (m_searchList.at(i).x() < m_point->x()) {
            takeListEntry(m_searchList.at(i));
            break;
        }
    }
    return true;
}

bool Marker::searchPeakRight()
{
    switchOnIfOff();
    if (!searchPeakList())
        return false;
    for (const MarkerPoint &entry : qAsConst(m_searchList)) {
        if (entry.x() > m_point->x()) {
            takeListEntry(entry);
            break;
        }
    }
    return true;
}

bool Marker::searchPeakNext()
{
    switchOnIfOff();
    if (!searchPeakList())
        return false;
    QList<MarkerPoint> byLevel = m_searchList;
    std::stable_sort(byLevel.begin(), byLevel.end(), &MarkerPoint::lowerFirst);
    int k = -1;
    for (int i = 0; i < byLevel.size(); ++i) {
        if (std::fabs(byLevel.at(i).frequency() - m_point->frequency()) < 1e-6) {
            k = i;
            break;
        }
    }
    const int target = qBound(0, m_peakSearchMode.isMax() ? k - 1 : k + 1, byLevel.size() - 1);
    takeListEntry(byLevel.at(target));
    return true;
}

void Marker::peak()
{
    searchPeak();
    sendPosition();
}

void Marker::minimum()
{
    searchMinimum();
    sendPosition();
}

void Marker::peakPeak()
{
    searchPeakPeak();
    sendPosition();
}

void Marker::peakLeft()
{
    searchPeakLeft();
    sendPosition();
}

void Marker::peakRight()
{
    searchPeakRight();
    sendPosition();
}

void Marker::peakNext()
{
    searchPeakNext();
    sendPosition();
}

void Marker::saveState(MarkerState &record) const
{
    record.state = m_state;
    record.referenceFreq = m_referencePoint->frequency();
    record.freq = m_point->frequency();
    record.peakNdb = m_peakNdb.toDouble();
    record.continuousPeak = m_continuousPeak.isOn() ? 1 : 0;
    record.update = m_update ? 1 : 0;
}

void Marker::restoreState(const MarkerState &record)
{
    if (record.state == OFF)
        return;
    peakSearchSwitchSlot(record.continuousPeak != 0);
    switch (record.state) {
    case PeakList:
        stateSwitchSlot(PeakList);
        break;
    case DELTa:
        stateSwitchSlot(NORMal);
        freqSlot(record.referenceFreq);
        stateSwitchSlot(DELTa);
        freqDeltaSlot(record.freq - record.referenceFreq);
        break;
    case NORMal:
        stateSwitchSlot(NORMal);
        freqSlot(record.freq);
        break;
    default:
        break;
    }
    peakNdbSlot(record.peakNdb);
    m_update = record.update != 0;
}

void Marker::peakNdbSlot(double value)
{
    setPeakNdb(DecibelVariant(value));
}

void Marker::setPeakNdb(const DecibelVariant &value)
{
    m_peakNdb = DecibelVariant(qBound(0.0, value.toDouble(), 100.0));
    emit showMarker();
}

void Marker::setFctnNdb(const QVariant &value)
{
    m_ndbValue = NdbVariant(value.toDouble());
    emit showMarker();
}

double Marker::refOffsetDb() const
{
    return m_modeData && m_modeData->ampt ? m_modeData->ampt->refOffset().toDouble() : 0.0;
}

double Marker::rbwHz() const
{
    return m_modeData && m_modeData->bandwidth ? m_modeData->bandwidth->rbw().toDouble() : 0.0;
}

double Marker::scaleDivDb() const
{
    return m_modeData && m_modeData->ampt ? m_modeData->ampt->scaleDiv().toDouble() : 10.0;
}

// A difference of two frequencies carries no frequency offset: only an
// absolute frequency is shifted by it.
QString Marker::frequencyText(double f, int extraDecimals) const
{
    if (isZeroSpan())
        return TimeVariant(f, TimeVariant::Ns).toString(-1);
    return FreqVariant(f, FreqVariant::Hz).toString(true, extraDecimals);
}

QString Marker::levelText(const MarkerPoint &p, bool withOffset) const
{
    const double level = p.amplitude().toDouble() + (withOffset ? refOffsetDb() : 0.0);
    const int unit = m_modeData && m_modeData->ampt ? m_modeData->ampt->unitIndex()
                                                    : int(AmptVariant::Dbm);
    return AmptVariant(level, AmptVariant::Dbm).toString(unit);
}

QString Marker::readoutText()
{
    if (m_state == OFF)
        return QString();
    const bool delta = m_state == DELTa;
    const double offset = isZeroSpan() ? 0.0 : frequencyOffset(m_modeData);
    QString text = tr("频标") + QString::number(m_index);
    if (delta) {
        const MarkerPoint d = deltaValue();
        text += QStringLiteral("△ ") + frequencyText(d.frequency(), 2) + QStringLiteral("   ") +
                DecibelVariant(d.amplitude().toDouble()).toString();
        text += QStringLiteral(" \nRef ") +
                frequencyText(m_referencePoint->frequency() + offset, 2) + QStringLiteral("   ") +
                levelText(*m_referencePoint, true);
        return text;
    }
    // A receiver shows no level before its first scan: neither where the
    // marker was put nor what the instrument reports for its empty trace.
    const QString level = standsOnMeasuredLevel() && !m_levelUnreadable ? levelText(*m_point, true)
                                                                        : QStringLiteral("--");
    return text + QLatin1Char(' ') + frequencyText(m_point->frequency() + offset, 2) +
           QStringLiteral("   ") + level;
}

bool Marker::standsOnMeasuredLevel()
{
    // Not a level: the no-data points lie exactly at it, a measured one of
    // any instrument far above.
    constexpr double noDataMarginDb = 1.0;
    if (!hasTracePoints())
        return false;
    if (m_plotRect.height() <= 1)
        return true;
    MarkerPoint under(*m_point);
    snapToTrace(&under);
    under.clearOffset();
    return under.calcAmplitude(m_plotRect, refLevelValue()).toDouble() >
           BaseTrace::NoDataDbm + noDataMarginDb;
}

QString Marker::referenceReadoutText()
{
    if (m_state != DELTa)
        return QString();
    const double offset = isZeroSpan() ? 0.0 : frequencyOffset(m_modeData);
    return tr("频标") + QString::number(m_index) + QStringLiteral("R ") +
           frequencyText(m_referencePoint->frequency() + offset, 0) + QStringLiteral("   ") +
           levelText(*m_referencePoint, false);
}

QString Marker::fctnText()
{
    // The readout is worked out only for a function that shows it: the
    // overlay asks this first at every reading of the marker.
    if (m_fctn == 0)
        return QString();
    const QString readout = readoutText();
    if (readout.isEmpty())
        return QString();
    // A readout without a number in a place leaves that piece empty.
    const QStringList pieces = readout.split(QLatin1Char(' '));
    if (m_fctn == 1) {
        const QString width = m_ndbResult.isValid()
                                  ? FreqVariant(m_ndbResult.toDouble(), FreqVariant::Hz)
                                        .toString(true, 0)
                                  : QString();
        return QStringLiteral("N(") + QString::number(m_ndbValue.toDouble(), 'f', 2) +
               QStringLiteral(")dB ") + width + QStringLiteral("   ") + pieces.value(5) +
               QLatin1Char(' ') + pieces.value(6);
    }
    if (m_fctn == 2) {
        return pieces.value(0) + QLatin1Char(' ') + pieces.value(1) + QLatin1Char(' ') +
               pieces.value(2) + QLatin1Char(' ') + tr("噪声") + QStringLiteral("  ") + noiseText();
    }
    return QString();
}

QStringList Marker::valueTexts()
{
    if (m_state == OFF)
        return {};
    const double f = m_state == DELTa
                         ? deltaValue().frequency()
                         : m_point->frequency() + (isZeroSpan() ? 0.0 : frequencyOffset(m_modeData));
    QString text;
    if (m_fctn == 2) {
        calcNoise();
        text = noiseText();
    }
    return {frequencyText(f, 0), text};
}

QString Marker::noiseText() const
{
    const QString value = m_noise ? QString::number(*m_noise, 'f', 2) : QStringLiteral("--");
    if (m_state == NORMal)
        return value + QStringLiteral(" dBm/Hz");
    if (m_state == DELTa)
        return value + QStringLiteral(" dB/Hz");
    return value;
}

void Marker::setTraceDetection(int detector, int traceState)
{
    m_traceDetector = DetectVariant::DetectType(detector);
    m_traceState = StateTraceVariant::StateType(traceState);
}

std::optional<double> Marker::calcNoise()
{
    m_noise.reset();
    const double rbw = rbwHz();
    // A bandwidth of nothing normalises nothing.
    if (!(rbw > 0.0) || !isPlaced())
        return m_noise;
    const std::optional<double> level = noiseLevelAround(*m_point);
    if (!level)
        return m_noise;
    const double reference =
        m_state == DELTa ? m_referencePoint->amplitude().toDouble() : -refOffsetDb();
    // Per hertz of the filter's noise bandwidth, not of its 3 dB width.
    m_noise = *level - reference - 10.0 * std::log10(DeviceLimits::noiseBandwidth(rbw));
    return m_noise;
}

// One point of noise is one draw of a random level: it spreads over many dB
// from sweep to sweep, and what it reads on average depends on the detector
// (NoiseDensity). The density comes from the points around the marker
// together, which spread far less than one.
std::optional<double> Marker::noiseLevelAround(const MarkerPoint &at) const
{
    QVector<double> levels;
    if (!hasTracePoints()) {
        levels.append(at.amplitude().toDouble());
        return NoiseDensity::meanPowerDbm(levels, m_traceDetector, m_traceState);
    }
    const QVector<QPointF> &pts = *m_traceData;
    const int n = pts.size();
    int centre = 0;
    while (centre < n - 1 && pts.at(centre).x() < at.x())
        ++centre;
    const int half = std::max(noiseMinimumHalfWidth, int(n * noiseHalfWidthShare));
    const int first = std::max(0, centre - half);
    const int last = std::min(n - 1, centre + half);
    const double ref = refLevelValue();
    levels.reserve(last - first + 1);
    for (int i = first; i <= last; ++i) {
        MarkerPoint level(m_modeData, pts.at(i));
        levels.append(level.calcAmplitude(m_plotRect, ref).toDouble());
    }
    return NoiseDensity::meanPowerDbm(levels, m_traceDetector, m_traceState);
}

bool Marker::calcNdb()
{
    if (!hasTracePoints())
        return false;
    const QVector<QPointF> &pts = *m_traceData;
    const int n = pts.size();
    const QPointF at = m_point->pos();
    int i0 = pts.indexOf(at);
    if (i0 < 0) {
        i0 = 0;
        while (i0 < n && pts.at(i0).x() < at.x())
            ++i0;
        if (i0 >= n)
            return false;
    }
    const double height = m_plotRect.bottom() - m_plotRect.top() + 1;
    const double p = scaleDivDb() * 10.0 / height;
    const double n_db = m_ndbValue.toDouble();
    const double y = n_db / p + at.y();
    auto below = [&](const QPointF &q) { return (q.y() - at.y()) * p > n_db; };

    m_ndbLeft->setPos(pts.first());
    int left = i0 - 1;
    while (left >= 0 && !below(pts.at(left)))
        --left;
    if (left < 0)
        return false;
    const QPointF &l = pts.at(left);
    const QPointF &lr = pts.at(left + 1);
    m_ndbLeft->setPos(QPointF(lr.x() - (y - lr.y()) * (lr.x() - l.x()) / (l.y() - lr.y()), y));

    m_ndbRight->setPos(pts.last());
    int right = i0 + 1;
    while (right < n && !below(pts.at(right)))
        ++right;
    if (right >= n)
        return false;
    const QPointF &r = pts.at(right);
    const QPointF &rl = pts.at(right - 1);
    m_ndbRight->setPos(QPointF(rl.x() - (y - rl.y()) * (rl.x() - r.x()) / (r.y() - rl.y()), y));

    if (isZeroSpan()) {
        m_ndbResult = QVariant(0);
    } else {
        const double span = m_modeData->frequency->span().toDouble();
        m_ndbResult = (m_ndbRight->x() - m_ndbLeft->x()) / m_plotRect.width() * span;
    }
    return true;
}

QPolygonF Marker::markerSymbol(const QPointF &at)
{
    const double x = at.x();
    const double y = at.y();
    return QPolygonF({QPointF(x, y - 1), QPointF(x - 5, y - 16), QPointF(x, y - 26),
                      QPointF(x + 5, y - 16)});
}

QPolygonF Marker::referenceSymbol(const QPointF &at)
{
    const double x = at.x();
    const double y = at.y();
    return QPolygonF({QPointF(x, y - 1), QPointF(x - 5, y - 21), QPointF(x, y - 21),
                      QPointF(x + 5, y - 21)});
}

QList<QPolygonF> Marker::ndbSymbols() const
{
    auto arrow = [](const QPointF &tip, double dir) {
        const double x = tip.x();
        const double y = tip.y();
        return QPolygonF({tip, QPointF(x + 5 * dir, y + 5), QPointF(x + 5 * dir, y + 1),
                          QPointF(x + 10 * dir, y + 1), QPointF(x + 10 * dir, y - 1),
                          QPointF(x + 5 * dir, y - 1), QPointF(x + 5 * dir, y - 5)});
    };
    return {arrow(m_ndbLeft->pos(), -1.0), arrow(m_ndbRight->pos(), 1.0)};
}

void Marker::paintSymbol(QPainter *painter, QPolygonF shape, const QString &label)
{
    int dx = 0;
    int dy = 0;
    const QPointF tip = shape.first();
    if (tip.x() < 5) {
        dx = labelShift;
        dy = labelShift;
    } else if (tip.x() > m_plotRect.right() - m_plotRect.left() - 4) {
        dx = -labelShift;
        dy = labelShift;
    }
    if (tip.y() < 20) {
        shape.translate(0, labelShift);
        dy = 3 * labelShift;
    }
    // A symbol at either edge of the plot is drawn whole, just inside it.
    const QRectF bounds = shape.boundingRect();
    const double right = m_plotRect.right() - m_plotRect.left();
    if (bounds.left() < 0)
        shape.translate(-bounds.left(), 0);
    else if (bounds.right() > right)
        shape.translate(right - bounds.right(), 0);
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    painter->drawPath(path);
    drawPlotText(*painter, QRectF(shape.at(2).x() - 4 + dx, shape.at(2).y() - 17 + dy, 20, 20),
                 Qt::AlignLeft | Qt::AlignTop, label);
}

void Marker::paintPeakMarks(QPainter *painter)
{
    painter->setPen(m_color);
    buildDisplayList();
    if (!m_peakMarksShown)
        return;
    const bool max = m_peakSearchMode.isMax();
    const double lowest = m_plotRect.bottom() - m_plotRect.top() - 15;
    const QFontMetricsF metrics(painter->font());
    for (int i = 0; i < m_displayList.size(); ++i) {
        const MarkerPoint &entry = m_displayList.at(i);
        const double y = std::min(std::max(max ? entry.y() - 6 : entry.y() + 10, 16.0), lowest);
        const QString number = QString::number(i + 1);
        drawPlotText(*painter,
                     QRectF(entry.x() - 4, y - metrics.ascent(), metrics.horizontalAdvance(number),
                            metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop, number,
                     max ? PlotTextPlacement::Direction::Up : PlotTextPlacement::Direction::Down);
    }
}

void Marker::paintNdbAndNoise(QPainter *painter)
{
    if (m_ndbOn) {
        painter->setPen(QPen(Qt::green));
        painter->setBrush(QBrush(Qt::green, Qt::SolidPattern));
        if (calcNdb()) {
            for (const QPolygonF &arrow : ndbSymbols())
                painter->drawPolygon(arrow, Qt::OddEvenFill);
        } else {
            m_ndbResult = QVariant();
        }
    }
    if (m_fctn == 2)
        calcNoise();
    emit showMarkerMeasValue();
}

void Marker::addPaintInputs(PaintKey &key) const
{
    key.add(m_state);
    if (m_state == OFF)
        return;
    // The level the instrument reports is left out, and whether it can be
    // read: the plot draws neither, and the readout that shows them is told
    // with each new reading (showMarkerMeasValue). A held sweep's marker on
    // the noise reads another level at every poll, which must not repaint
    // the traces under it.
    const auto addPoint = [&key](const MarkerPoint *p) {
        key.add(p->pos()).add(p->frequency()).add(p->amplitudeValue());
    };
    key.add(int(m_index)).add(m_color).add(userMarkerColor).add(m_update).add(m_placePending);
    key.add(m_continuousPeak.isOn()).add(m_ndbOn).add(m_ndbValue.toDouble()).add(m_fctn);
    addPoint(m_point);
    if (m_state == DELTa)
        addPoint(m_referencePoint);
    key.add(m_referencePending).add(m_deltaFreq);
    if (m_state == PeakList) {
        key.add(m_peakMarksShown).add(m_peakListSize).add(m_peakSearchMode.isMax());
        key.add(m_peakSortOrder.isOn()).add(m_peakNdb.toDouble());
    }
    // What the readout beside the plot says besides the points: it is
    // written from the paint.
    key.add(m_ndbResult.isValid() ? m_ndbResult.toDouble() : -1.0).add(m_noise.has_value());
    if (m_noise)
        key.add(*m_noise);
    key.add(frequencyOffset(m_modeData)).add(refOffsetDb()).add(rbwHz());
}

void Marker::paint(QPainter *painter, double refLevel)
{
    if (m_state == OFF || !painter)
        return;
    QFont font;
    font.setPixelSize(labelPixelSize);
    painter->setFont(font);

    if (m_state == PeakList) {
        if (!searchPeakList()) {
            m_displayList.clear();
            return;
        }
        paintPeakMarks(painter);
        paintNdbAndNoise(painter);
        return;
    }

    // The style sheet picks the colour that stands out on its plot: white on
    // the dark one would vanish on the light one.
    painter->setPen(userMarkerColor);
    painter->setBrush(QBrush(userMarkerColor, Qt::SolidPattern));
    const QString label = QString::number(m_index);
    const double w = m_plotRect.width();
    const double h = m_plotRect.height();
    const double xScale = axisScale(m_plotRect.width(), m_previousPlotRect.width());
    const double yScale = axisScale(m_plotRect.height(), m_previousPlotRect.height());
    const bool resized = m_plotRect != m_previousPlotRect;

    if (m_state == DELTa) {
        if (resized) {
            m_referencePoint->setX(m_referencePoint->x() * xScale);
            m_referencePoint->setY(m_referencePoint->y() * yScale);
        }
        const bool retaken = m_referencePending && retakeReferenceLevel();
        const double y = qBound(0.0, m_referencePoint->y(), h);
        paintSymbol(painter, referenceSymbol(QPointF(m_referencePoint->x(), y)),
                    label + QLatin1Char('R'));
        m_referencePoint->calcAmplitude(m_plotRect, refLevel);
        if (retaken)
            emit showMarker();
    }

    if (resized) {
        m_point->setX(m_point->x() * xScale);
        m_previousPlotRect = m_plotRect;
    }
    // Placed by frequency before the plot had a size (the instrument's
    // reply at start-up): the frequency is the truth, the x never meant one.
    if (m_placePending && w > 0) {
        m_point->placeAtFrequency(m_point->frequency(), m_plotRect);
        m_placePending = false;
    }
    if (std::isinf(m_point->x()))
        m_point->placeAtFrequency(m_point->frequency(), m_plotRect);
    if (m_update)
        snapToTrace(m_point);
    const double y = qBound(0.0, m_point->y(), h);
    paintSymbol(painter, markerSymbol(QPointF(m_point->x(), y)), label);
    if (m_continuousPeak.isOn() && m_update)
        peak();
    m_point->calcAmplitude(m_plotRect, refLevel);
    paintNdbAndNoise(painter);
}
