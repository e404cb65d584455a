// The trace processor merging hostile blocks with any end index the
// instrument's point count may claim, over sweeps of up to four segments.
//
// Input: jobs, each a head (end index: 4 bytes, band, trace, point count: 2
// bytes, flags, 0 to 4 segment counts of 2 bytes as the flags say) and a
// length byte with that many block bytes appended to the stream's buffer
// before the job is handed over. Flags: bit 0 single, bits 1-3 segment
// count, bit 6 a completed sweep after the job, bit 7 wait for the job.

#include "model/realtime/traceprocessor.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int traceCount = 5;
constexpr int maxSegmentPoints = 1200;

class Input
{
public:
    Input(const uint8_t *data, size_t size) : data(data), size(size) {}
    bool atEnd() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    int int16() { return int(int16_t(uint16_t(byte()) | uint16_t(byte() << 8))); }
    int int32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(byte()) << (8 * i);
        return int(value);
    }
    QByteArray bytes(size_t count)
    {
        count = std::min(count, size - std::min(at, size));
        const QByteArray out(reinterpret_cast<const char *>(data + at), int(count));
        at += count;
        return out;
    }

private:
    const uint8_t *data;
    size_t size;
    size_t at = 0;
};

void waitUntilIdle(TraceProcessor &processor)
{
    while (processor.pendingJobs() > 0 || processor.isBusy())
        QThread::yieldCurrentThread();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TraceProcessor processor(traceCount);
    processor.setExpectedTraces(1 + int(size % traceCount));
    auto buffer = QSharedPointer<CommBuffer>::create();
    Input input(data, size);
    int jobs = 0;
    while (!input.atEnd() && jobs < 64) {
        TraceJob job;
        job.endIndex = input.int32();
        job.band = int(int8_t(input.byte())) % 6;
        job.trace = int(int8_t(input.byte())) % 8;
        job.points = input.int16();
        const uint8_t flags = input.byte();
        job.single = flags & 1;
        const int segments = ((flags >> 1) & 7) % 5;
        for (int s = 0; s < segments; ++s)
            job.segments.append(std::abs(input.int16()) % maxSegmentPoints);
        job.buffer = buffer;
        buffer->append(CommBuffer::Chunk(input.bytes(input.byte())));
        processor.addJob(job);
        ++jobs;
        if (flags & 0x80)
            waitUntilIdle(processor);
        if (flags & 0x40)
            processor.resetEnds();
    }
    waitUntilIdle(processor);
    processor.commonProgress();
    for (int trace = 0; trace <= traceCount + 1; ++trace) {
        for (int segment = 0; segment < 5; ++segment) {
            QVector<double> points;
            processor.copySegment(points, trace, segment);
            // A block with a value that is no level is refused whole.
            for (double value : qAsConst(points)) {
                if (!std::isfinite(value))
                    std::abort();
            }
        }
    }
    processor.clearAll();
    return 0;
}
