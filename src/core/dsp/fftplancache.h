#pragma once

#include <fftw3.h>

#include <QHash>

#include <mutex>

// FFTW plans of one-dimensional complex out-of-place transforms, one per size
// and direction, made once and kept for the life of the process.
//
// FFTW's planner is not thread-safe, so making (and destroying) a plan is
// serialised here. Executing a cached plan with fftw_execute_dft on other
// arrays is thread-safe, provided the arrays are aligned like the planning
// buffers (fftw_malloc) and the transform stays out-of-place.
class FftPlanCache
{
public:
    static FftPlanCache &instance();

    // Null only when FFTW cannot plan the size.
    fftw_plan plan(int size, int sign);
    int size() const;

    FftPlanCache(const FftPlanCache &) = delete;
    FftPlanCache &operator=(const FftPlanCache &) = delete;

private:
    FftPlanCache() = default;
    ~FftPlanCache();

    // A standard mutex rather than QMutex: thread checkers see inside it.
    mutable std::mutex m_mutex;
    QHash<qint64, fftw_plan> m_plans;
};
