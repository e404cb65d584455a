#include "core/dsp/fftplancache.h"

namespace {

// FFTW's planner: making and destroying plans, whichever thread lets the
// last holder of a plan go.
std::mutex plannerMutex;

void destroyPlan(fftw_plan p)
{
    const std::lock_guard<std::mutex> lock(plannerMutex);
    fftw_destroy_plan(p);
}

} // namespace

FftPlanCache &FftPlanCache::instance()
{
    static FftPlanCache cache;
    return cache;
}

FftPlanCache::Plan FftPlanCache::plan(int size, int sign)
{
    const qint64 key = (qint64(size) << 1) | (sign == FFTW_BACKWARD ? 1 : 0);
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_plans.find(key);
    if (it != m_plans.end()) {
        it->lastUse = ++m_uses;
        return it->plan;
    }
    fftw_plan made = nullptr;
    {
        const std::lock_guard<std::mutex> planning(plannerMutex);
        // FFTW_ESTIMATE leaves the buffers untouched while planning; they only
        // fix the alignment and the out-of-place layout of the plan.
        fftw_complex *in = fftw_alloc_complex(size_t(size));
        fftw_complex *out = fftw_alloc_complex(size_t(size));
        made = fftw_plan_dft_1d(size, in, out, sign, FFTW_ESTIMATE);
        fftw_free(in);
        fftw_free(out);
    }
    if (!made)
        return Plan();
    if (m_plans.size() >= capacity)
        dropLeastRecentlyUsed();
    Plan p(made, destroyPlan);
    m_plans.insert(key, Entry{p, ++m_uses});
    return p;
}

void FftPlanCache::dropLeastRecentlyUsed()
{
    auto oldest = m_plans.begin();
    for (auto it = m_plans.begin(); it != m_plans.end(); ++it) {
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    }
    if (oldest != m_plans.end())
        m_plans.erase(oldest);
}

int FftPlanCache::size() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_plans.size();
}
