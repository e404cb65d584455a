#pragma once

#include <fftw3.h>

#include <QHash>

#include <memory>
#include <mutex>
#include <type_traits>

// FFTW plans of one-dimensional complex out-of-place transforms, one per size
// and direction, made once and kept while they are in use. A stream of
// waveforms of ever new lengths would otherwise keep a plan of each for the
// life of the process: the cache holds the most recently used `capacity`
// plans and lets the oldest go. A plan let go lives on while a caller still
// holds it.
//
// FFTW's planner is not thread-safe, so making (and destroying) a plan is
// serialised here. Executing a cached plan with fftw_execute_dft on other
// arrays is thread-safe, provided the arrays are aligned like the planning
// buffers (fftw_malloc) and the transform stays out-of-place.
class FftPlanCache
{
public:
    using Plan = std::shared_ptr<std::remove_pointer_t<fftw_plan>>;

    static constexpr int capacity = 32;

    static FftPlanCache &instance();

    // Null only when FFTW cannot plan the size.
    Plan plan(int size, int sign);
    int size() const;

    FftPlanCache(const FftPlanCache &) = delete;
    FftPlanCache &operator=(const FftPlanCache &) = delete;

private:
    struct Entry
    {
        Plan plan;
        quint64 lastUse = 0;
    };

    FftPlanCache() = default;

    void dropLeastRecentlyUsed();

    // A standard mutex rather than QMutex: thread checkers see inside it.
    mutable std::mutex m_mutex;
    QHash<qint64, Entry> m_plans;
    quint64 m_uses = 0;
};
