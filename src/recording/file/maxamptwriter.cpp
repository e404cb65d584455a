#include "recording/file/maxamptwriter.h"

#include "recording/file/playbackrecorddatabase.h"

constexpr std::array<quint16, MaxAmptWriter::LevelCount> MaxAmptWriter::Levels;

namespace {
// A value on its way up the pyramid, with the trace that holds it.
struct Carried
{
    double value = 0;
    int time16 = 0;
    quint64 sweepNumber = 0;
};

// One step of a level; when the level completes an entry, `out` carries it.
bool feedLevel(PR_MaxAmptBlock &level, const Carried &in, int window, bool present,
               Carried &out)
{
    double maximum = 0;
    if (!level.feed(in.value, window, present, maximum, in.time16, in.sweepNumber))
        return false;
    const MaxAmptEntry &entry = level.entries().constLast();
    out = {maximum, entry.time16, quint64(entry.sweepNumber)};
    return true;
}
} // namespace

MaxAmptWriter::MaxAmptWriter(PlaybackRecordDatabase *database, const QString &table)
    : m_database(database), m_table(table)
{
    for (int i = 0; i < LevelCount; ++i)
        m_levels[size_t(i)].ResType = Levels[size_t(i)];
}

quint64 MaxAmptWriter::addTrace(double value, int time16, quint64 sweepNumber)
{
    const Carried trace{value, time16, sweepNumber};
    Carried x;
    Carried y;
    Carried z;
    const bool l10 = feedLevel(at(0), trace, 10, true, x);
    feedLevel(at(1), x, 3, l10, y);
    const bool l50 = feedLevel(at(2), x, 5, l10, z);
    const bool l100 = feedLevel(at(3), z, 2, l50, x);
    feedLevel(at(4), x, 3, l100, y);
    const bool l500 = feedLevel(at(5), x, 5, l100, z);
    const bool l1000 = feedLevel(at(6), z, 2, l500, x);
    feedLevel(at(7), x, 3, l1000, y);
    // z keeps level 500's entry unless level 5000 completes one here; every
    // ten entries of 1000 thus bring both halves of the two 5000 windows.
    feedLevel(at(8), x, 5, l1000, z);
    feedLevel(at(9), z, 10, l1000, z);
    return flush(false);
}

quint64 MaxAmptWriter::flush(bool final)
{
    for (PR_MaxAmptBlock &level : m_levels) {
        if (!final && level.entries().size() < PR_MaxAmptBlock::MaxEntries)
            continue;
        if (!level.entries().isEmpty() &&
            !level.saveToDatabase(*m_database, m_table, m_flushCounter))
            m_writeFailed = true;
        level.reset();
        ++m_flushCounter;
    }
    return m_flushCounter + 1;
}
