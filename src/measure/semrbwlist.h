#pragma once

// The resolution bandwidths the emission mask measures with: nineteen
// entries from 1 Hz to 1 MHz in 1-3-5 steps. Every RBW the mask holds is one
// of them, kept by its index.
class SemRbwList
{
public:
    static constexpr int Count = 19;
    static constexpr int LastIndex = Count - 1;

    // Hz; an index outside the list reads as its nearest end.
    static double value(int index);
    // The highest entry not above `hz`, compared in whole hertz; 1 MHz and
    // more give the last entry. Below 1 Hz (or no number) there is no
    // entry to take and `current` is kept.
    static int indexFor(double hz, int current);
    // `index` moved by `count` entries, kept within the list.
    static int moved(int index, int count);
};
