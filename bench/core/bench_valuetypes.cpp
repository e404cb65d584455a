/*
 * Times how frequency and amplitude texts are parsed and formatted. Each parse case that has a
 * baseline hands the same text to the variant's fromString and, in its partner, to readWithTable,
 * and the macro at the end supplies main and prints the ratio of their CPU times. The variant
 * parses also report heap allocations per call, taken from a counter that replaces malloc for the
 * whole process. The format cases and the parse through the constructor are timed without a
 * baseline.
 */
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"

#include "allocationcount.h"
#include "ratioreport.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <charconv>
#include <cstring>

// Parse and format cost per call of the two value types every panel and
// settings group goes through on each edit and refresh. The common texts are
// also read by the simplest code that could: std::from_chars and a table of
// units; the ratios are printed at the end of the run.

namespace {

// Divides the allocations made since `before` by the iterations, so it belongs after the timed
// loop, with `before` read just ahead of it.
void countAllocations(benchmark::State &state, std::int64_t before)
{
    state.counters["allocs_per_call"] = benchmark::Counter(
        double(allocationcount::now() - before) / double(state.iterations()));
}

// A number read with this unit is multiplied by scale, so "1.5 GHz" becomes 1.5e9 in Hz.
struct TableUnit
{
    const char *name; // upper case
    double scale;
};

constexpr TableUnit frequencyUnits[] = {{"HZ", 1.0}, {"KHZ", 1e3}, {"MHZ", 1e6}, {"GHZ", 1e9}};
// The scales are all 1: the number is passed on as written, with no conversion between the decibel
// units.
constexpr TableUnit amplitudeUnits[] = {{"DBM", 1.0}, {"DBMV", 1.0}, {"DBPT", 1.0}};

// "<blanks><number><blanks><unit><blanks>" with an ASCII unit, or a plain number.
template<size_t N>
bool readWithTable(const QString &text, const TableUnit (&units)[N], double plainScale,
                   double *value)
{
    char buffer[64];
    const int n = text.size();
    // Texts of 64 characters or more are refused, which keeps the copy below inside the buffer.
    if (n >= int(sizeof buffer))
        return false;
    for (int i = 0; i < n; ++i) {
        const ushort c = text.at(i).unicode();
        // Anything beyond ASCII is refused, since it would not survive the narrowing to char.
        if (c >= 128)
            return false;
        buffer[i] = char(c);
    }
    const char *p = buffer;
    const char *end = buffer + n;
    // std::from_chars does not skip leading blanks itself.
    while (p < end && *p == ' ')
        ++p;
    double number = 0;
    const std::from_chars_result r = std::from_chars(p, end, number);
    if (r.ec != std::errc())
        return false;
    // Parsing stops at the first character that is not part of the number: for "1.5 GHz" that is
    // the blank, and the next loop moves p to the G.
    p = r.ptr;
    while (p < end && *p == ' ')
        ++p;
    while (end > p && end[-1] == ' ')
        --end;
    // Nothing but blanks followed the number, so it counts in the caller's unit: "433.92" with a
    // plainScale of 1e6 gives 433,920,000.
    if (p == end) {
        *value = number * plainScale;
        return true;
    }
    for (const TableUnit &unit : units) {
        const size_t length = std::strlen(unit.name);
        // Lengths must agree first: this keeps "DBM" from matching the start of "dBmV" and p[i]
        // within the text.
        if (length != size_t(end - p))
            continue;
        size_t i = 0;
        // Clearing bit 0x20 turns a lower-case ASCII letter into its capital, 'z' (0x7A) into 'Z'
        // (0x5A), so case is ignored and "mhz" also reads as 1e6.
        while (i < length && (p[i] & ~0x20) == unit.name[i])
            ++i;
        if (i == length) {
            *value = number * unit.scale;
            return true;
        }
    }
    // On every failing path *value keeps what it held before.
    return false;
}

} // namespace

// One variant's parse of `text` in the unit of a bare number, with the heap
// allocations per call beside the time.
template<typename Variant, typename Unit>
void parseVariant(benchmark::State &state, const QString &text, Unit unit)
{
    // Built before the count is read, so only the parsing is charged.
    Variant v;
    const std::int64_t before = allocationcount::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(v.fromString(text, unit));
    countAllocations(state, before);
}

// The same text read by the simplest code that could.
template<size_t N>
void parseWithTable(benchmark::State &state, const QString &text, const TableUnit (&units)[N],
                    double plainScale)
{
    double value = 0;
    for (auto _ : state) {
        // Both the result and the value are passed on as used; otherwise the compiler could drop
        // the parse.
        benchmark::DoNotOptimize(readWithTable(text, units, plainScale, &value));
        benchmark::DoNotOptimize(value);
    }
}

static void BM_FreqParse(benchmark::State &state)
{
    parseVariant<FreqVariant>(state, QStringLiteral("1.5 GHz"), FreqVariant::MHz);
}
BENCHMARK(BM_FreqParse);

static void BM_FreqParseTableBaseline(benchmark::State &state)
{
    parseWithTable(state, QStringLiteral("1.5 GHz"), frequencyUnits, 1e6);
}
BENCHMARK(BM_FreqParseTableBaseline);

static void BM_FreqParsePlain(benchmark::State &state)
{
    parseVariant<FreqVariant>(state, QStringLiteral("433.92"), FreqVariant::MHz);
}
BENCHMARK(BM_FreqParsePlain);

static void BM_FreqParsePlainTableBaseline(benchmark::State &state)
{
    // 1e6 is the counterpart of FreqVariant::MHz in the partner case: both take the bare number as
    // megahertz.
    parseWithTable(state, QStringLiteral("433.92"), frequencyUnits, 1e6);
}
BENCHMARK(BM_FreqParsePlainTableBaseline);

static void BM_FreqFormat(benchmark::State &state)
{
    const FreqVariant v(2.412e9, FreqVariant::Hz);
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toString());
}
BENCHMARK(BM_FreqFormat);

static void BM_AmptParseUnit(benchmark::State &state)
{
    parseVariant<AmptVariant>(state, QStringLiteral("-30.5 dBm"), AmptVariant::Dbm);
}
BENCHMARK(BM_AmptParseUnit);

static void BM_AmptParseUnitTableBaseline(benchmark::State &state)
{
    parseWithTable(state, QStringLiteral("-30.5 dBm"), amplitudeUnits, 1.0);
}
BENCHMARK(BM_AmptParseUnitTableBaseline);

static void BM_AmptParsePlain(benchmark::State &state)
{
    parseVariant<AmptVariant>(state, QStringLiteral("-30.5"), AmptVariant::Dbm);
}
BENCHMARK(BM_AmptParsePlain);

static void BM_AmptParsePlainTableBaseline(benchmark::State &state)
{
    parseWithTable(state, QStringLiteral("-30.5"), amplitudeUnits, 1.0);
}
BENCHMARK(BM_AmptParsePlainTableBaseline);

static void BM_AmptParseFullText(benchmark::State &state)
{
    const QString text = QStringLiteral("100.00 uW");
    for (auto _ : state) {
        // Here the object is constructed anew in each iteration, so its construction is part of
        // the time, unlike in parseVariant.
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
    // The value is given in dBm but asked for in volts, unlike in BM_AmptFormatDbm, where both
    // units agree.
    const AmptVariant v(-30.5, AmptVariant::Dbm);
    for (auto _ : state)
        benchmark::DoNotOptimize(v.toString(AmptVariant::Volt));
}
BENCHMARK(BM_AmptFormatVolt);

RATIO_BENCHMARK_MAIN({{"BM_FreqParse", "BM_FreqParseTableBaseline"},
                      {"BM_FreqParsePlain", "BM_FreqParsePlainTableBaseline"},
                      {"BM_AmptParseUnit", "BM_AmptParseUnitTableBaseline"},
                      {"BM_AmptParsePlain", "BM_AmptParsePlainTableBaseline"}})
