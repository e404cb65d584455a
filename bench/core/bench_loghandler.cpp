// One log line through the process-wide message handler, as the link writes
// two per query, beside the simplest code that puts the same line into a
// file kept open: the local time formatted by strftime, one snprintf, one
// fwrite and one fflush, so the line is in the file when the call returns.
// "x_baseline" is the handler's time per line over the baseline's.

#include "core/platform/loghandler.h"
#include "core/platform/startstamp.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

namespace {

// About what the worker logs for each task it starts.
const char *const taskText =
    "runTask CommTask { id=1234, type=Normal, mode=Query, prio=2, cmd=\":SENSe:FREQuency:CENTer?\r\n\", "
    "result=\"Failure\", timeout=on(2000ms), deadline=8000ms, buffer=CommBuffer { chunks=0 } }";

// Lines per second of the baseline, run for about a second into its own file.
double baselineRate()
{
    const QString path = logFolderPath() + QStringLiteral("/bench_baseline.log");
    QDir().mkpath(logFolderPath());
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "ab");
    if (!file)
        return 0;
    char line[1024];
    QElapsedTimer clock;
    clock.start();
    qint64 count = 0;
    while (clock.nsecsElapsed() < qint64(1e9)) {
        const std::time_t now = std::time(nullptr);
        std::tm local = {};
#ifdef _WIN32
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        char stamp[32];
        std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
        const int length = std::snprintf(line, sizeof(line), "%s Debug: %s File: %s: %d: %s\r\n",
                                         stamp, taskText, __FILE__, __LINE__, "baselineRate");
        std::fwrite(line, 1, size_t(length), file);
        std::fflush(file);
        ++count;
    }
    const double rate = count / (clock.nsecsElapsed() / 1e9);
    std::fclose(file);
    QFile::remove(path);
    return rate;
}

void BM_LogLine(benchmark::State &state)
{
    setStartStamp(QStringLiteral("bench_loghandler"));
    QFile::remove(logFilePath());
    const QtMessageHandler previous = qInstallMessageHandler(messageHandler);
    const QString text = QString::fromUtf8(taskText);
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        qDebug().noquote() << text;
    const double seconds = clock.nsecsElapsed() / 1e9;
    qInstallMessageHandler(previous);
    QFile::remove(logFilePath());
    state.SetItemsProcessed(state.iterations());
    // Only the run the framework reports needs its baseline.
    if (seconds < 0.45)
        return;
    const double base = baselineRate();
    if (base > 0)
        state.counters["x_baseline"] = base / (state.iterations() / seconds);
}
BENCHMARK(BM_LogLine)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
