#pragma once

#include <QtAlgorithms>
#include <QtGlobal>

#include <cstring>

// Calls visit(x) for every pixel of a row of `width` pixels that is not
// zero, from left to right. A drawn sweep lights a few pixels of a row: the
// row is read eight bytes at a time, dark words are passed over whole, and
// in a lit word the lit pixels are found from a mask, without a test per
// pixel. visit may write the row (the word has been read by then).
template <typename Pixel, typename Visit>
void forEachLitPixel(const Pixel *row, int width, Visit visit)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the first pixel of a word is its low bits");
    constexpr int pixelBits = int(8 * sizeof(Pixel));
    constexpr int perWord = int(sizeof(quint64) / sizeof(Pixel));
    // Every bit of each pixel but its top one.
    constexpr quint64 low = ~quint64(0) / ((quint64(1) << (pixelBits - 1)) * 2 - 1) *
                            ((quint64(1) << (pixelBits - 1)) - 1);
    int x = 0;
    for (; x + perWord <= width; x += perWord) {
        quint64 word;
        std::memcpy(&word, row + x, sizeof(word));
        if (word == 0)
            continue;
        // The top bit of each pixel that is not zero: adding `low` to the
        // lower bits carries into the top bit, and never into the next pixel.
        quint64 lit = (((word & low) + low) | word) & ~low;
        while (lit != 0) {
            visit(x + int(qCountTrailingZeroBits(lit)) / pixelBits);
            lit &= lit - 1;
        }
    }
    for (; x < width; ++x) {
        if (row[x] != 0)
            visit(x);
    }
}
