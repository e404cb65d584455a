#pragma once

class Ampt;
class BaseBW;
class Frequency;
class Sweep;

// The settings groups of one mode, as its traces, markers and measurements
// reach them. It owns nothing: the groups are children of the mode
// controller and outlive every object that holds the bundle.
class BaseSpectrumData
{
public:
    virtual ~BaseSpectrumData() = default;

    Ampt *ampt = nullptr;
    Frequency *frequency = nullptr;
    BaseBW *bandwidth = nullptr;
    Sweep *sweep = nullptr;
};
