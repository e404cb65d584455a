#pragma once

#include "core/values/switchvariant.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimode.h"
#include "emi/emitrace.h"
#include "model/settings/ampt.h"

#include <QImage>
#include <QRect>

#include <memory>

// An EMI mode on the shipped device limits, its axis from start to stop on
// the logarithmic scale, reference level 0 dBm at 10 dB a division: a level
// of -L dBm lies at L percent of the plot's height.
struct EmiModeFixture
{
    EmiDeviceLimits limits;
    std::unique_ptr<EMIMode> mode = std::make_unique<EMIMode>();

    EMIFreq *freq() const { return mode->emiFreq(); }
    EMITrace *trace(int i) const { return mode->trace(i); }
    BaseSpectrumData *bundle() const { return mode->spectrumData(); }

    void setRange(double start, double stop)
    {
        freq()->setScaleType(SwitchVariant(0));
        freq()->setStart(start);
        freq()->setStop(stop);
        mode->ampt()->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        mode->ampt()->setScaleDiv(DecibelVariant(10.0));
    }
};

// A scan band of `points` points; bands cut from one segment share its number.
inline EMITestSEGParam scanBand(double start, double stop, int points, int number = 1,
                                int peakMaxNumber = 10)
{
    EMITestSEGParam band = makeSegment(start, stop, 9e3);
    band.pointCount = points;
    band.number = number;
    band.peakMaxNumber = peakMaxNumber;
    return band;
}

// A plot of 601 x 301 pixels: 600 by 300 between the first and the last
// row and column, as the traces measure it.
inline QRect plotRect()
{
    return QRect(0, 0, 601, 301);
}

inline QImage blankPlot()
{
    QImage image(plotRect().size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}
