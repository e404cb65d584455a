/*
 * Takes the seeds of randomized tests from two environment variables, falling back to 1 and the
 * caller's count where a value is missing or unusable.
 */
#include "fuzzseeds.h"

#include <QtGlobal>

namespace FuzzSeeds {

quint32 firstSeed()
{
    bool ok = false;
    const uint seed = qEnvironmentVariable("SPECAN_FUZZ_SEED").toUInt(&ok);
    return ok ? seed : 1;
}

int iterations(int defaultCount)
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("SPECAN_FUZZ_ITERATIONS", &ok);
    // Zero and negative counts also fall back, so a run is not emptied by accident.
    return ok && count > 0 ? count : defaultCount;
}

QVector<quint32> seeds(int defaultCount)
{
    QVector<quint32> out;
    const quint32 first = firstSeed();
    for (int i = 0; i < iterations(defaultCount); ++i)
        out << first + quint32(i);
    return out;
}

} // namespace FuzzSeeds
