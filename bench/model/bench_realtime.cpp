// The realtime trace pipeline's hot paths.
//
// Block parsing: a "#9" block of 1,001 or 10,001 points, or a three-band EMI
// block of 7,003 points, arriving in 1, 3 or 20 transport reads, taken out
// of its reply buffer and parsed, beside a bare std::from_chars loop over the
// same contiguous bytes (the limit) and QString::split + toDouble (the naive
// way). Items are values; the ratios are printed at the end.

#include "model/realtime/replybufferreader.h"
#include "model/realtime/traceblock.h"

#include "../core/ratioreport.h"

#include <QString>
#include <QStringList>

#include <charconv>
#include <cstring>
#include <random>

namespace {

QByteArray makeBlock(int points)
{
    std::mt19937 random(points);
    std::uniform_real_distribution<double> level(-110.0, -20.0);
    QByteArray data;
    data.reserve(points * 8);
    for (int i = 0; i < points; ++i) {
        if (i)
            data += ',';
        data += QByteArray::number(level(random), 'f', 2);
    }
    return "#9" + QByteArray::number(data.size()).rightJustified(9, '0') + data + "\n";
}

QList<QByteArray> cutInto(const QByteArray &bytes, int reads)
{
    QList<QByteArray> pieces;
    const int size = (bytes.size() + reads - 1) / reads;
    for (int at = 0; at < bytes.size(); at += size)
        pieces.append(bytes.mid(at, size));
    return pieces;
}

void BM_BlockParse(benchmark::State &state)
{
    const QByteArray block = makeBlock(int(state.range(0)));
    const QList<QByteArray> pieces = cutInto(block, int(state.range(1)));
    CommBuffer buffer;
    QByteArray line;
    QVector<double> values;
    for (auto _ : state) {
        for (const QByteArray &piece : pieces)
            buffer.append(CommBuffer::Chunk(piece));
        if (!ReplyBufferReader::takeBlock(buffer, line))
            state.SkipWithError("no block");
        parseBlockValues(line, values);
        benchmark::DoNotOptimize(values.constData());
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}

// The limit: the values of contiguous bytes, no buffer, no trimming.
void BM_BlockParseFromChars(benchmark::State &state)
{
    const QByteArray block = makeBlock(int(state.range(0)));
    std::vector<double> values;
    values.reserve(size_t(state.range(0)));
    for (auto _ : state) {
        values.clear();
        const char *p = block.constData() + 11;
        const char *end = block.constData() + block.size() - 1;
        while (p < end) {
            const char *comma = static_cast<const char *>(std::memchr(p, ',', size_t(end - p)));
            const char *pieceEnd = comma ? comma : end;
            double v = 0;
            std::from_chars(p, pieceEnd, v);
            values.push_back(v);
            p = pieceEnd + 1;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(values.size()));
}

// The naive way: the reads joined, the text split, each piece converted.
void BM_BlockParseSplit(benchmark::State &state)
{
    const QByteArray block = makeBlock(int(state.range(0)));
    const QList<QByteArray> pieces = cutInto(block, int(state.range(1)));
    QVector<double> values;
    for (auto _ : state) {
        QByteArray joined;
        for (const QByteArray &piece : pieces)
            joined += piece;
        const QStringList texts = QString::fromLatin1(joined.mid(11)).split(QLatin1Char(','));
        values.clear();
        for (const QString &text : texts)
            values.append(text.trimmed().toDouble());
        benchmark::DoNotOptimize(values.constData());
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}

void blockArgs(benchmark::internal::Benchmark *b)
{
    for (int points : {1001, 10001, 7003})
        for (int reads : {1, 3, 20})
            b->Args({points, reads});
}

BENCHMARK(BM_BlockParse)->Apply(blockArgs);
BENCHMARK(BM_BlockParseFromChars)->Apply(blockArgs);
BENCHMARK(BM_BlockParseSplit)->Apply(blockArgs);

std::vector<benchratio::Pair> ratioPairs()
{
    std::vector<benchratio::Pair> pairs;
    for (const char *points : {"1001", "10001", "7003"}) {
        for (const char *reads : {"1", "3", "20"}) {
            const std::string args = std::string("/") + points + "/" + reads;
            pairs.push_back({"BM_BlockParse" + args, "BM_BlockParseFromChars" + args});
            pairs.push_back({"BM_BlockParseSplit" + args, "BM_BlockParseFromChars" + args});
        }
    }
    return pairs;
}

} // namespace

int main(int argc, char **argv)
{
    return benchratio::runWithRatios(argc, argv, ratioPairs());
}
