#pragma once

// What a mode controller needs of its antenna factor line; the line itself
// lives with the limit lines above the model.
class AntennaLine
{
public:
    virtual ~AntennaLine() = default;
    // The points changed: drop what was computed from the old ones.
    virtual void invalidateCache() = 0;
};
