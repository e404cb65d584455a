#include "ui/widgets/numbertextvalidator.h"

#include "../../core/ratioreport.h"

#include <benchmark/benchmark.h>

#include <QRegularExpressionValidator>
#include <QString>

// The keypad checks its display on every key while it is open. A text the
// check rejects is the expensive case for the number expression, whose nested
// quantifiers make a backtracking engine try every split of a digit run. The
// keypad's one-pass check is compared with the simplest code that reads the
// same characters (one class test each), and the expression is run on shorter
// texts to show how its cost grows.

namespace {

// n - 1 digits and a letter: the longest text the display holds is 32.
QString rejectedText(int n)
{
    return QString(n - 1, QLatin1Char('1')) + QLatin1Char('x');
}

const QString acceptedText = QStringLiteral("-1 234 567 890 123.456 789 012 34");

void BM_KeypadCheck_Rejected32(benchmark::State &state)
{
    NumberTextValidator validator;
    const QString text = rejectedText(32);
    for (auto _ : state) {
        QString probe = text;
        int pos = 0;
        benchmark::DoNotOptimize(validator.validate(probe, pos));
    }
}
BENCHMARK(BM_KeypadCheck_Rejected32);

void BM_KeypadCheck_Accepted32(benchmark::State &state)
{
    NumberTextValidator validator;
    for (auto _ : state) {
        QString probe = acceptedText;
        int pos = 0;
        benchmark::DoNotOptimize(validator.validate(probe, pos));
    }
}
BENCHMARK(BM_KeypadCheck_Accepted32);

// The least any check can do: look at each character once.
bool scanClasses(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == ' ' || u == '-' || u == '.'))
            return false;
    }
    return true;
}

void BM_Baseline_Rejected32(benchmark::State &state)
{
    const QString text = rejectedText(32);
    for (auto _ : state) {
        QString probe = text;
        benchmark::DoNotOptimize(scanClasses(probe));
    }
}
BENCHMARK(BM_Baseline_Rejected32);

void BM_Baseline_Accepted32(benchmark::State &state)
{
    for (auto _ : state) {
        QString probe = acceptedText;
        benchmark::DoNotOptimize(scanClasses(probe));
    }
}
BENCHMARK(BM_Baseline_Accepted32);

const QString numberPattern = QStringLiteral("\\s?-?(\\d+\\s?)*\\.?(\\d+\\s?)*");

void BM_Expression_Rejected(benchmark::State &state)
{
    QRegularExpressionValidator validator{QRegularExpression(numberPattern)};
    const QString text = rejectedText(int(state.range(0)));
    for (auto _ : state) {
        QString probe = text;
        int pos = 0;
        benchmark::DoNotOptimize(validator.validate(probe, pos));
    }
}
// Past about 20 characters the engine gives up at its match limit, which
// reads as a rejection, after tens of milliseconds.
BENCHMARK(BM_Expression_Rejected)->Arg(8)->Arg(12)->Arg(16)->Arg(32);

void BM_Expression_Accepted32(benchmark::State &state)
{
    QRegularExpressionValidator validator{QRegularExpression(numberPattern)};
    for (auto _ : state) {
        QString probe = acceptedText;
        int pos = 0;
        benchmark::DoNotOptimize(validator.validate(probe, pos));
    }
}
BENCHMARK(BM_Expression_Accepted32);

} // namespace

RATIO_BENCHMARK_MAIN({{"BM_KeypadCheck_Rejected32", "BM_Baseline_Rejected32"},
                      {"BM_KeypadCheck_Accepted32", "BM_Baseline_Accepted32"},
                      {"BM_Expression_Rejected/32", "BM_Baseline_Rejected32"},
                      {"BM_Expression_Accepted32", "BM_Baseline_Accepted32"}})
