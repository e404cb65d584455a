#pragma once

class BaseUI;
class QObject;

// Builds the interface of one application mode (0 analysis, 2 demodulation,
// 3 EMI) for the mode holder; the mode interfaces themselves live above the
// frame, so the holder reaches them only through this.
class ModeUiFactory
{
public:
    virtual ~ModeUiFactory() = default;
    // Null when this factory has no interface for the mode.
    virtual BaseUI *create(int mode, QObject *parent) = 0;
};
