#include "analysis/marker/marker.h"

#include "core/device/devicelimits.h"
#include "core/plot/plotmapping.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/ampt.h"
#include "model/settings/basebw.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"

#include <QDebug>
#include <QLocale>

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

} // namespace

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

void Marker::copyPointToReference()
{
    *m_referencePoint = *m_point;
    m_referencePoint->calcAmplitude(m_plotRect, refLevelValue());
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
// delta command: right after the switch that distance is 0.
void Marker::stateSwitchSlot(Marker::StateType type)
{
    setState(type);
    sendMode(m_state);
    sendX(hzTextA(m_state == DELTa ? deltaValue().frequency() : m_point->frequency()));
}

void Marker::sendStateToDevice(Marker::StateType type)
{
    sendMode(type);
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
    emit showMarker();
    if (m_modeData && m_modeData->frequency)
        m_point->placeAtFrequency(m_modeData->frequency->center().toDouble(), m_plotRect);
    m_traceIndex = 1;
    m_peakNdb = DecibelVariant(10.0);
    m_ndbValue = NdbVariant(3.0);
    m_update = true;
    m_peakSearchMode.setOn(true);
    m_peakListSize = 10;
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
        m_referencePoint->placeAtFrequency(m_referencePoint->frequency(), m_plotRect);
        m_referencePoint->placeAtAmplitude(m_referencePoint->amplitude(), m_plotRect,
                                           refLevelValue());
    }
    clearPeakLists();
}

void Marker::dragPoint(const QPointF &pos, const QRect &area)
{
    m_point->setPos(QPointF(qBound(0.0, pos.x(), double(area.width())),
                            qBound(0.0, pos.y(), double(area.height()))));
    if (!isZeroSpan() && isPlaced())
        recalcFrequencies();
}

void Marker::dragReferencePoint(const QPointF &pos, const QRect &area)
{
    m_referencePoint->setPos(QPointF(qBound(0.0, pos.x(), double(area.width())),
                                     qBound(0.0, pos.y(), double(area.height()))));
    if (!isZeroSpan() && isPlaced())
        recalcFrequencies();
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
    m_point->clearOffset();
    m_point->placeAtAmplitude(AmptVariant(dbm, AmptVariant::Dbm), m_plotRect, refLevelValue());
    emit showMarker();
    emit showMarkerMeasValue();
}

void Marker::setReportedAmplitude(double dbm)
{
    m_point->setOffset(dbm - m_point->amplitudeValue());
    emit showMarker();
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
        m_modeData->frequency->spanInputSlot(fullNumberText(std::fabs(delta)), 0);
        sendMarkerDeltaToDevice();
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
    const QVector<QPointF> &pts = *m_traceData;
    int best = peakStartIndex();
    for (int i = best + 1; i < pts.size(); ++i) {
        if (highest ? pts.at(i).y() < pts.at(best).y() : pts.at(i).y() > pts.at(best).y())
            best = i;
    }
    return best;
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

// After a search the instrument learns where the marker stands: a delta
// marker by its distance from the reference.

// The peak list and the neighbouring-peak searches come with the peak table;
// until then no peak is listed and the marker stays where it is.
bool Marker::searchPeakList()
{
    m_searchList.clear();
    return false;
}

bool Marker::searchPeakLeft()
{
    switchOnIfOff();
    return searchPeakList();
}

bool Marker::searchPeakRight()
{
    switchOnIfOff();
    return searchPeakList();
}

bool Marker::searchPeakNext()
{
    switchOnIfOff();
    return searchPeakList();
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
