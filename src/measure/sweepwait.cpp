#include "measure/sweepwait.h"

#include "model/trace/basetrace.h"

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
    connect(&m_step, &StepWait::done, this, &SweepWait::done);
    connect(&m_step, &StepWait::timedOut, this, [this] {
        stopListening();
        emit timedOut();
    });
}

void SweepWait::start(const QVector<BaseTrace *> &traces, std::function<bool()> condition,
                      int boundMs)
{
    cancel();
    m_condition = std::move(condition);
    for (BaseTrace *trace : traces) {
        if (trace)
            m_connections << connect(trace, &BaseTrace::sweepEnded, this, &SweepWait::test);
    }
    m_step.start(boundMs);
    test();
}

void SweepWait::cancel()
{
    stopListening();
    m_step.cancel();
}

void SweepWait::test()
{
    if (!m_step.isWaiting() || (m_condition && !m_condition()))
        return;
    stopListening();
    m_step.arrive();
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
