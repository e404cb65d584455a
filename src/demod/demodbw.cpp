#include "demod/demodbw.h"

#include "core/device/devicelimits.h"
#include "demod/demodinput.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/realtimepauseguard.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

constexpr quint64 ifbwQuery = ScpiCode::DemodAmIfbwQuery;

// A bandwidth the group can work with: a finite number of Hz above 0.
bool acceptableHz(const QVariant &value, double *hz)
{
    return DemodInput::finiteNumber(value, hz) && *hz > 0;
}

// The largest even decimation that does not exceed clock / hz, within the
// device limits. Computed in floating point first, since clock / hz exceeds
// every integer type for a bandwidth close to 0.
quint32 decimationFor(double hz)
{
    const double even = 2.0 * std::floor(DemodBw::demodClock / hz * 0.5);
    const double low = double(DeviceLimits::MIN_DEMOD_CIC);
    const double high = double(DeviceLimits::MAX_DEMOD_CIC);
    // At least 1: limits that were never loaded must not divide by zero.
    return quint32(qMax(1.0, qMax(low, qMin(high, even))));
}

// The bandwidths a decimation within the device limits gives: the clock
// over the largest and over the smallest decimation. Limits that were
// never loaded bound nothing but the decimation's own type.
double lowestHz()
{
    const quint64 largest = DeviceLimits::MAX_DEMOD_CIC > 0 ? DeviceLimits::MAX_DEMOD_CIC
                                                             : quint64(std::numeric_limits<quint32>::max());
    return DemodBw::demodClock / double(largest);
}

double highestHz()
{
    return DemodBw::demodClock / double(qMax<quint64>(1, DeviceLimits::MIN_DEMOD_CIC));
}

// A reply carries its value rounded to some digits.
bool withinDecimation(double hz)
{
    constexpr double rounding = 1e-6;
    return hz >= lowestHz() * (1 - rounding) && hz <= highestHz() * (1 + rounding);
}

// The unit key of a reply's unit word; SCPI suffixes ignore case, so
// "MHZ" and "mhz" are megahertz like "MHz". -1 when it names no frequency unit.
int replyUnit(const QString &word)
{
    for (int unit = FreqVariant::Hz; unit <= FreqVariant::GHz; ++unit) {
        if (word.compare(FreqVariant::unitName(unit), Qt::CaseInsensitive) == 0)
            return unit;
    }
    return -1;
}

} // namespace

DemodBw::DemodBw(QObject *parent) : BaseBW(parent) {}

bool DemodBw::setRbw(const QVariant &value)
{
    RealtimePauseGuard pause;
    double hz = 0;
    if (!acceptableHz(value, &hz))
        return false;
    m_requestedRbw = FreqVariant(hz, FreqVariant::Hz);
    m_filterEntry.cic = decimationFor(hz);
    m_rbw = FreqVariant(demodClock / m_filterEntry.cic, FreqVariant::Hz);
    emit rbwChanged();
    return true;
}

void DemodBw::setRbwShown(const QVariant &value, bool show)
{
    double hz = 0;
    if (!acceptableHz(value, &hz)) {
        qWarning() << "[DemodBw] IF bandwidth that is not a number above 0 Hz ignored:" << value;
        return;
    }
    // No decimation gives it: the capture time and the measurements would
    // be computed from a bandwidth the instrument cannot have.
    if (!withinDecimation(hz)) {
        qWarning() << "[DemodBw] IF bandwidth outside what the decimation gives ignored:" << value;
        return;
    }
    m_requestedRbw = FreqVariant(hz, FreqVariant::Hz);
    m_rbw = FreqVariant(hz, FreqVariant::Hz);
    emit rbwChanged();
    if (show)
        emit showSignal();
}

void DemodBw::preset()
{
    setRbw(demodClock / double(qMax<quint64>(1, DeviceLimits::MIN_DEMOD_CIC)));
    // Set after the bandwidth, so the capture time follows the bandwidth in force.
    m_requestedRbw = FreqVariant(1000000.0, FreqVariant::Hz);
}

void DemodBw::onReceived(Content data)
{
    if (data.code != ifbwQuery)
        return;
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    const QStringList words = data.text.split(whitespace, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    bool ok = false;
    const double number = words.first().toDouble(&ok);
    if (!ok)
        return;
    int unit = FreqVariant::Hz;
    if (words.size() > 1) {
        unit = replyUnit(words.last());
        if (unit < 0) {
            qWarning() << "[DemodBw] IF bandwidth reply with an unknown unit ignored:" << data.text;
            return;
        }
    }
    setRbwShown(FreqVariant(number, unit), true);
}

void DemodBw::rbwStepSlot(bool up)
{
    QVariant stepped = m_rbw;
    stepVariantBy(stepped, up, m_rbw.toDouble() * 0.5);
    requestStepped(stepped);
}

void DemodBw::rbwWheelSlot(int count)
{
    QVariant stepped = m_rbw;
    wheelVariantBy(stepped, count, m_rbw.toDouble() * 0.1);
    requestStepped(stepped);
}

void DemodBw::rbwInputSlot(QString value, signed char u)
{
    FreqVariant typed;
    double hz = 0;
    if (typed.fromString(value, u) && acceptableHz(typed, &hz))
        m_requestedRbw = typed;
    else
        emit showSignal();
    sendRequest();
}

void DemodBw::rbwInputSlot(QString value)
{
    rbwInputSlot(value, FreqVariant::Hz);
}

void DemodBw::requestStepped(const QVariant &stepped)
{
    double hz = 0;
    if (acceptableHz(stepped, &hz)) {
        // Shown at once; the instrument's answer corrects it.
        m_rbw = FreqVariant(hz, FreqVariant::Hz);
        m_requestedRbw = m_rbw;
    }
    sendRequest();
}

void DemodBw::sendRequest()
{
    // Before the first request there is no bandwidth to send; a setter
    // without its value would only be refused by the instrument.
    if (!m_requestedRbw.isValid())
        return;
    emit send(Content{0, 0, scpiDemodIfbwCmd(m_requestedRbw.toNumberString(FreqVariant::Hz))});
    emit query(Content{ifbwQuery, 0, scpiCommand(ifbwQuery)});
}
