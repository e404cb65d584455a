#pragma once

#include "core/plot/plotparams.h"

#include <mutex>

class BaseSpectrumData;

// The display settings a renderer draws against: read from the settings
// groups on the GUI thread, copied out by the drawing thread, under a lock
// of their own that is never held while another lock is awaited.
class PlotSnapshot
{
public:
    struct Values
    {
        PlotParams params;
        double dbPerDiv = 0.0;
    };

    // GUI thread: the groups' present settings.
    static Values read(const BaseSpectrumData *data);

    void store(const Values &values);
    Values load() const;
    // Whether anything was stored yet.
    bool isTaken() const;

private:
    mutable std::mutex m_lock;
    Values m_values;
    bool m_taken = false;
};
