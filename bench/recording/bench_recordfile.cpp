// Recording files: encoding and decoding one block of 200 traces, and the
// whole block flush of a recording (encoding plus the transaction, on the GUI
// thread), at 801 and 10,001 points, with noise and with the simulated
// instrument's spectra. Each runs beside its floor, the compressor alone on
// the same bytes (and a bare insert for the flush); the ratios are printed at
// the end of the run. The flush reports its p50 and p99 wall time, the
// compressed bytes per trace and the file growth at 100 traces/s.
//
// Arguments of every case: points, source (0 noise, 1 simulated spectra).

#include "core/util/checksum.h"
#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"

#include "spectrumgenerator.h"

#include "../core/ratioreport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {
const int Traces = PR_TraceDataBlock::Slots;

// 200 consecutive sweeps of one source.
std::vector<RecordedTrace> sweeps(int points, int source)
{
    std::vector<RecordedTrace> traces;
    QRandomGenerator random(42);
    SpectrumGenerator generator(42);
    generator.setCarriers({{5e8, -20}, {1.2e9, -45}, {2.4e9, -30}, {2.41e9, -60}});
    SpectrumGenerator::Setup setup;
    setup.start = 1e6;
    setup.stop = 3e9;
    setup.points = points;
    setup.rbw = 1e6;
    for (int k = 0; k < Traces; ++k) {
        RecordedTrace trace;
        trace.startFrequency = setup.start;
        trace.stopFrequency = setup.stop;
        trace.rbw = setup.rbw;
        trace.vbw = setup.rbw;
        trace.sweepTime = 1e7;
        trace.timeOffset = 10 * k;
        trace.pointCount = qint16(points);
        trace.points.resize(points);
        if (source == 0) {
            for (float &p : trace.points)
                p = float(-100.0 + random.bounded(40.0));
        } else {
            const QVector<double> sweep = generator.sweep(setup);
            for (int j = 0; j < points; ++j)
                trace.points[j] = float(sweep[j]);
        }
        const auto range = std::minmax_element(trace.points.cbegin(), trace.points.cend());
        trace.maxLevel = *range.second;
        trace.minLevel = *range.first;
        traces.push_back(trace);
    }
    return traces;
}

// A full block of a source, made once per case.
PR_TraceDataBlock &block(int points, int source)
{
    static std::map<std::pair<int, int>, std::unique_ptr<PR_TraceDataBlock>> blocks;
    auto &made = blocks[{points, source}];
    if (!made) {
        made = std::make_unique<PR_TraceDataBlock>(Traces);
        const std::vector<RecordedTrace> traces = sweeps(points, source);
        for (int i = 0; i < Traces; ++i) {
            made->record(i) = traces[size_t(i)];
            made->record(i).index = i;
        }
        made->Size = Traces;
    }
    return *made;
}

void BM_EncodeBlock(benchmark::State &state)
{
    PR_TraceDataBlock &subject = block(int(state.range(0)), int(state.range(1)));
    QByteArray data;
    for (auto _ : state) {
        subject.serialize(data);
        benchmark::DoNotOptimize(data.constData());
    }
    state.counters["bytes_per_trace"] = double(data.size()) / Traces;
}

void BM_CompressStreamBaseline(benchmark::State &state)
{
    QByteArray stream;
    block(int(state.range(0)), int(state.range(1))).writeStream(stream);
    for (auto _ : state)
        benchmark::DoNotOptimize(qCompress(stream, -1).constData());
    state.counters["stream_MB"] = double(stream.size()) / 1e6;
}

QByteArray encoded(int points, int source)
{
    QByteArray data;
    block(points, source).serialize(data);
    return data;
}

// What a reader does with a row's blob: the checksum, then the decoding.
void BM_DecodeBlock(benchmark::State &state)
{
    const QByteArray data = encoded(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        PR_TraceDataBlock read;
        read.Size = Traces;
        benchmark::DoNotOptimize(crc16(data));
        if (!read.deserialize(data))
            state.SkipWithError("the block does not decode");
        benchmark::DoNotOptimize(read.record(Traces - 1).points.constData());
    }
}

void BM_UncompressBaseline(benchmark::State &state)
{
    const QByteArray data = encoded(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(qUncompress(data).constData());
}

// The benchmark files lie in the current folder, on the disk a recording
// would use, not in a memory file system.
QString benchFolder()
{
    static QTemporaryDir folder(QDir::current().filePath(QStringLiteral("bench-recording-XXXXXX")));
    return folder.path();
}

double percentile(std::vector<double> times, double p)
{
    std::sort(times.begin(), times.end());
    return times[size_t(p * double(times.size() - 1))];
}

// One block of a recording per iteration: 199 appends that wait in the
// block, and the 200th that encodes it and commits it with its info row.
void BM_BlockFlush(benchmark::State &state)
{
    const std::vector<RecordedTrace> traces = sweeps(int(state.range(0)), int(state.range(1)));
    static int files = 0;
    const QString path = QDir(benchFolder()).filePath(QStringLiteral("flush%1.db").arg(files++));
    RecordFileWriter writer;
    if (!writer.create(path)) {
        state.SkipWithError("cannot create the file");
        return;
    }
    std::vector<double> flushMs;
    qint64 k = 0;
    for (auto _ : state) {
        for (int i = 0; i < Traces - 1; ++i, ++k) {
            RecordedTrace trace = traces[size_t(i)];
            trace.timeOffset = 10 * k;
            writer.append(trace);
        }
        RecordedTrace last = traces.back();
        last.timeOffset = 10 * k++;
        QElapsedTimer timer;
        timer.start();
        if (writer.append(last) != RecordFileWriter::AppendResult::BlockCompleted)
            state.SkipWithError("the block was not saved");
        flushMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    writer.finish();
    const double bytesPerTrace = double(QFileInfo(path).size()) / double(k);
    state.counters["p50_ms"] = percentile(flushMs, 0.5);
    state.counters["p99_ms"] = percentile(flushMs, 0.99);
    state.counters["file_bytes_per_trace"] = bytesPerTrace;
    state.counters["MB_per_hour_at_100/s"] = bytesPerTrace * 100 * 3600 / 1e6;
}

// The floor of a flush: the compressor on the block's stream and one insert
// of the blob in a transaction, on a file with the same journal settings.
void BM_BlockFlushBaseline(benchmark::State &state)
{
    QByteArray stream;
    block(int(state.range(0)), int(state.range(1))).writeStream(stream);
    static int files = 0;
    const QString connection = QStringLiteral("bench-baseline-%1").arg(files);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(benchFolder()).filePath(QStringLiteral("bare%1.db").arg(files++)));
        QSqlQuery query(db);
        if (!db.open() || !query.exec(QStringLiteral("PRAGMA synchronous=FULL")) ||
            !query.exec(QStringLiteral("CREATE TABLE T (BlockID INTEGER PRIMARY KEY, Data BLOB)"))) {
            state.SkipWithError("cannot create the file");
            return;
        }
        qint64 id = 0;
        for (auto _ : state) {
            const QByteArray data = qCompress(stream, -1);
            db.transaction();
            query.prepare(QStringLiteral("INSERT INTO T (BlockID, Data) VALUES (?, ?)"));
            query.addBindValue(id++);
            query.addBindValue(data);
            if (!query.exec())
                state.SkipWithError("the insert failed");
            db.commit();
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

void cases(benchmark::internal::Benchmark *b)
{
    for (int points : {801, 10001})
        for (int source : {0, 1})
            b->Args({points, source});
    // A 10,001-point block takes some 80 ms to decode: at the default half
    // second a busy machine left one or two iterations, too few for a spread.
    b->MinTime(2.0);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_EncodeBlock)->Apply(cases);
BENCHMARK(BM_CompressStreamBaseline)->Apply(cases);
BENCHMARK(BM_DecodeBlock)->Apply(cases);
BENCHMARK(BM_UncompressBaseline)->Apply(cases);
// Enough blocks for a p99 at 801 points; at 10,001 points a block takes
// seconds, and the p99 of 20 is their slowest.
void flushCases(benchmark::internal::Benchmark *b)
{
    b->Args({801, 0})->Args({801, 1})->Iterations(100)->Unit(benchmark::kMillisecond);
}
void largeFlushCases(benchmark::internal::Benchmark *b)
{
    b->Args({10001, 0})->Args({10001, 1})->Iterations(20)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BlockFlush)->Apply(flushCases);
BENCHMARK(BM_BlockFlushBaseline)->Apply(flushCases);
BENCHMARK(BM_BlockFlush)->Apply(largeFlushCases);
BENCHMARK(BM_BlockFlushBaseline)->Apply(largeFlushCases);

std::vector<benchratio::Pair> pairs()
{
    std::vector<benchratio::Pair> list;
    for (const char *args : {"801/0", "801/1", "10001/0", "10001/1"}) {
        const std::string suffix = std::string("/") + args;
        list.push_back({"BM_EncodeBlock" + suffix, "BM_CompressStreamBaseline" + suffix});
        list.push_back({"BM_DecodeBlock" + suffix, "BM_UncompressBaseline" + suffix});
        list.push_back({"BM_BlockFlush" + suffix, "BM_BlockFlushBaseline" + suffix});
    }
    return list;
}
} // namespace

RATIO_BENCHMARK_MAIN(pairs())
