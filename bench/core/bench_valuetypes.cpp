#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"

#include <benchmark/benchmark.h>

#include <QString>

// Parse and format cost per call of the two value types every panel and
// settings group goes through on each edit and refresh.

static void BM_FreqParse(benchmark::State &state)
{
    const QString text = QStringLiteral("1.5 GHz");
    FreqVariant v;
    for (auto _ : state)
        benchmark::DoNotOptimize(v.fromString(text, FreqVariant::MHz));
}
BENCHMARK(BM_FreqParse);

static void BM_FreqParsePlain(benchmark::State &state)
{
    const QString text = QStringLiteral("433.92");
    FreqVariant v;
    for (auto _ : state)
        benchmark::DoNotOptimize(v.fromString(text, FreqVariant::MHz));
}
BENCHMARK(BM_FreqParsePlain);

static void BM_FreqFormat(benchmark::State &state)
{
    const FreqVariant v(2.412e9, FreqVariant::Hz);
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toString());
}
BENCHMARK(BM_FreqFormat);

static void BM_AmptParseUnit(benchmark::State &state)
{
    const QString text = QStringLiteral("-30.5 dBm");
    AmptVariant v;
    for (auto _ : state)
        benchmark::DoNotOptimize(v.fromString(text, AmptVariant::Dbm));
}
BENCHMARK(BM_AmptParseUnit);

static void BM_AmptParseFullText(benchmark::State &state)
{
    const QString text = QStringLiteral("100.00 uW");
    for (auto _ : state) {
        bool ok = false;
        AmptVariant v(text, &ok);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_AmptParseFullText);

static void BM_AmptFormatDbm(benchmark::State &state)
{
    const AmptVariant v(-30.5, AmptVariant::Dbm);
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toString(AmptVariant::Dbm));
}
BENCHMARK(BM_AmptFormatDbm);

static void BM_AmptFormatVolt(benchmark::State &state)
{
    const AmptVariant v(-30.5, AmptVariant::Dbm);
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toString(AmptVariant::Volt));
}
BENCHMARK(BM_AmptFormatVolt);

BENCHMARK_MAIN();
