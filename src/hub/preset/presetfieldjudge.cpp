/*
 * Tests the fields of one region against their allowed ranges. Each typed check decodes its field
 * and passes the verdict to require(), which keeps the name of the first failure. Fields are still
 * read after a fault, so every offset must lie inside the region.
 */
#include "hub/preset/presetfieldjudge.h"

#include "hub/preset/presetbytes.h"

#include <cmath>
#include <cstring>

using namespace PresetBytes;

void PresetFieldJudge::number(int at, double low, double high, const QString &name)
{
    const double value = doubleAt(m_region, at);
    // The finite test matters when a bound is itself infinite, since an infinity would then pass
    // the comparisons.
    require(std::isfinite(value) && value >= low && value <= high, name);
}

void PresetFieldJudge::integer(int at, qint64 low, qint64 high, const QString &name)
{
    // Widened to 64 bits so that it compares correctly with limits beyond the int32 range.
    const qint64 value = i32(m_region, at);
    require(value >= low && value <= high, name);
}

void PresetFieldJudge::byte(int at, int low, int high, const QString &name)
{
    const int value = u8(m_region, at);
    require(value >= low && value <= high, name);
}

void PresetFieldJudge::text(int at, const QString &name)
{
    require(i32(m_region, at) == StoredStringCapacity &&
                std::memchr(m_region + at + 4, 0, StoredStringCapacity) != nullptr,
            name);
}

void PresetFieldJudge::require(bool holds, const QString &name)
{
    // An empty m_fault means that nothing has failed yet, so a check needs a non-empty name for
    // its failure to show.
    if (m_fault.isEmpty() && !holds)
        m_fault = name;
}
