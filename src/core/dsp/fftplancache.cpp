#include "core/dsp/fftplancache.h"


FftPlanCache &FftPlanCache::instance()
{
    static FftPlanCache cache;
    return cache;
}

FftPlanCache::~FftPlanCache()
{
    for (fftw_plan p : qAsConst(m_plans))
        fftw_destroy_plan(p);
}

fftw_plan FftPlanCache::plan(int size, int sign)
{
    const qint64 key = (qint64(size) << 1) | (sign == FFTW_BACKWARD ? 1 : 0);
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_plans.constFind(key);
    if (it != m_plans.constEnd())
        return it.value();
    // FFTW_ESTIMATE leaves the buffers untouched while planning; they only fix
    // the alignment and the out-of-place layout of the plan.
    fftw_complex *in = fftw_alloc_complex(size_t(size));
    fftw_complex *out = fftw_alloc_complex(size_t(size));
    fftw_plan p = fftw_plan_dft_1d(size, in, out, sign, FFTW_ESTIMATE);
    fftw_free(in);
    fftw_free(out);
    if (p)
        m_plans.insert(key, p);
    return p;
}

int FftPlanCache::size() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_plans.size();
}
