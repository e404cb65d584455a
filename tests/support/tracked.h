#pragma once

#include <utility>

// Counts its own destructions, to show what a dropped or run call's captures
// became: move it into a call and count how often it went.
struct Tracked
{
    explicit Tracked(int *destroyed) : destroyed(destroyed) {}
    Tracked(Tracked &&other) noexcept : destroyed(std::exchange(other.destroyed, nullptr)) {}
    ~Tracked()
    {
        if (destroyed)
            ++*destroyed;
    }
    int *destroyed;
};
