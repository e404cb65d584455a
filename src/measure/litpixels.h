#pragma once

#include <QtGlobal>

#include <cstring>

// The first pixel at or after x in a row of `width` pixels that is not
// zero, or width when none is. A drawn sweep lights a few pixels of a row:
// the dark rest is passed over sixteen bytes at a time.
template <typename Pixel> int nextLitPixel(const Pixel *row, int x, int width)
{
    constexpr int perStep = int(2 * sizeof(quint64) / sizeof(Pixel));
    while (x + perStep <= width) {
        quint64 words[2];
        std::memcpy(words, row + x, sizeof(words));
        if ((words[0] | words[1]) != 0)
            break;
        x += perStep;
    }
    while (x < width && row[x] == 0)
        ++x;
    return x;
}
