#pragma once

#include <QVector>

// Seeds of the randomized tests. A short fixed run by default so CI stays
// fast; SPECAN_FUZZ_ITERATIONS raises the count for a long local run and
// SPECAN_FUZZ_SEED moves the first seed, so a failing row "seed <n>" is
// reproduced with SPECAN_FUZZ_SEED=<n> SPECAN_FUZZ_ITERATIONS=1.
// QtTest stops a test function after 300 s over all its rows; a long run
// raises that with QTEST_FUNCTION_TIMEOUT (ms).
namespace FuzzSeeds {

quint32 firstSeed();
int iterations(int defaultCount);
// firstSeed(), firstSeed() + 1, ... iterations(defaultCount) of them; tests
// name their rows "seed <n>".
QVector<quint32> seeds(int defaultCount);

} // namespace FuzzSeeds
