#include "measure/sweepwait.h"

#include "model/trace/basetrace.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A swept filter settles in about k / RBW and covers RBW in that time: a
// sweep needs k x span / RBW^2 seconds. k of 3 leaves room for the slower
// filters of an instrument's narrowest bandwidths.
constexpr double filterSettleFactor = 3.0;
constexpr double linkMarginMs = 5000.0;

} // namespace

SweepWait::SweepWait(QObject *parent) : QObject(parent)
{
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, [this] {
        if (!m_waiting)
            return;
        stopListening();
        m_waiting = false;
        ++m_generation;
        emit timedOut();
    });
}

void SweepWait::start(const QVector<BaseTrace *> &traces, std::function<bool()> condition,
                      int boundMs)
{
    cancel();
    m_condition = std::move(condition);
    m_waiting = true;
    for (BaseTrace *trace : traces) {
        if (trace)
            m_connections << connect(trace, &BaseTrace::sweepEnded, this, &SweepWait::test);
    }
    m_bound.start(std::max(boundMs, 1));
    test();
}

void SweepWait::cancel()
{
    stopListening();
    m_bound.stop();
    m_waiting = false;
    ++m_generation;
}

void SweepWait::test()
{
    if (!m_waiting || (m_condition && !m_condition()))
        return;
    stopListening();
    m_bound.stop();
    finishLater();
}

void SweepWait::finishLater()
{
    const quint64 generation = m_generation;
    QPointer<SweepWait> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, generation] {
            if (!self || !self->m_waiting || self->m_generation != generation)
                return;
            self->m_waiting = false;
            ++self->m_generation;
            emit self->done();
        },
        Qt::QueuedConnection);
}

void SweepWait::stopListening()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
}

double SweepWait::sweepMs(double sweepTimeMs, double spanHz, double rbwHz)
{
    double filterMs = 0.0;
    if (rbwHz > 0.0 && spanHz > 0.0 && std::isfinite(spanHz))
        filterMs = filterSettleFactor * spanHz / (rbwHz * rbwHz) * 1000.0;
    const double settings = std::isfinite(sweepTimeMs) ? std::max(sweepTimeMs, 0.0) : 0.0;
    return std::max(settings, std::isfinite(filterMs) ? filterMs : 0.0);
}

int SweepWait::boundFor(int sweeps, double sweepMs)
{
    const double ms = 2.0 * std::max(sweeps, 1) * sweepMs + linkMarginMs;
    return int(std::min(ms, double(std::numeric_limits<int>::max())));
}
