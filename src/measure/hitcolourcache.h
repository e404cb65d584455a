#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

// Colours worked out once per hit count and kept until forget(): the
// persistence picture colours a lit pixel by its hit count within the
// running range of counts, and that range seldom moves within a frame,
// while working out a gradient colour costs more than the rest of the
// pixel's work.
class HitColourCache
{
public:
    explicit HitColourCache(quint32 maxHits) : m_colour(maxHits + 1), m_stamp(maxHits + 1) {}

    // Every kept colour is stale from now on.
    void forget()
    {
        if (++m_generation == 0) { // wrapped: no old stamp may match again
            std::fill(m_stamp.begin(), m_stamp.end(), 0u);
            m_generation = 1;
        }
    }

    // The colour of hits (at most the count given at construction).
    template <typename Compute> quint32 colour(quint32 hits, Compute compute)
    {
        if (m_stamp[hits] != m_generation) {
            m_colour[hits] = compute(hits);
            m_stamp[hits] = m_generation;
        }
        return m_colour[hits];
    }

private:
    std::vector<quint32> m_colour;
    std::vector<quint32> m_stamp;
    quint32 m_generation = 1;
};
