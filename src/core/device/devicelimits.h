#pragma once

#include "core/device/rbwentry.h"

#include <QVector>

// The instrument's limits and bandwidth tables, one value per key of
// "device.ini" and named by it. DeviceConfig fills them at start-up; the
// connect-time probe later changes MAXFREQ, MAXSPAN, MAX_RBW and the RBW
// table. Until then they hold the loader's defaults, so a missing or broken
// file still leaves usable ranges, counts and tables. Written on the GUI
// thread only.
namespace DeviceLimits {

// freq (Hz)
extern double MAXFREQ;
extern double MAXFREQ_OFFSET;
extern double MINCFSTEP;
extern double MINFFTSPAN;
extern double MINFREQ;
extern double MINFREQ_OFFSET;
extern double MINSPAN;
extern double MAXSPAN; // follows MAXFREQ
// sweep (times in ns)
extern quint32 MAX_SWEEP_POINTS;
extern quint32 MIN_SWEEP_POINTS;
extern quint32 SWEEP_POINTS;
extern double MAX_SWEEP_TIME;
extern double MIN_SWEEP_TIME;
extern double MIN_TG_SWEEP_TIME;
extern qint16 RBW_SPAN_AUTO_RATE;
extern quint64 MAX_RBW; // Hz
// The RBW filter's equivalent noise bandwidth per RBW: noise of density D
// reads D x RBW_NOISE_BANDWIDTH x RBW behind the filter. Every density and
// band power divides by it. 1.0645 is the Gaussian filter whose response is
// 3 dB down at RBW/2, sqrt(pi / (4 ln 2)).
extern double RBW_NOISE_BANDWIDTH;
// ampt
extern quint32 ATT_L1;
extern qint32 MAX_ATT;
extern double MAX_REFOFFSET;
extern double MAX_SCALE_DIV;
extern qint32 MIN_ATT;
extern qint32 MIN_REFLEVEL_DBM;
extern double MIN_REFOFFSET;
extern double MIN_SCALE_DIV;
extern qint32 RF_LIMIT_LEVEL;
extern double MIN_POWER;
// trace
extern quint32 MARKER_SIZE;
extern quint32 MAX_AVERGE_COUNT;
extern quint32 TRACE_SIZE;
extern qint32 EMI_TRACE_SIZE;
// measure
extern quint32 MAX_ADJ_SIZE;
extern double MAX_NDB;
extern double MAX_OBW_PERCENT;
extern quint32 MIN_ADJ_SIZE;
extern double MIN_NDB;
extern double MIN_OBW_PERCENT;
// autotune
extern double TUNE_BD1_START_FREQ;
extern double TUNE_BD2_SPAN;
extern double TUNE_BD2_START;
extern double TUNE_MIN_POWER;
extern double TUNE_SPAN_VIEW;
// triger
extern double MAX_VIDEO_TRIG_POWER;
extern double MIN_VIDEO_TRIG_POWER;
// demod
extern quint16 DEMOD_SWEEP_POINT;
extern quint64 MAX_DEMOD_CIC;
extern double MAX_DEMOD_FM_EVIATION;
extern quint16 MAX_DEMOD_SOUND_DAC;
extern quint64 MIN_DEMOD_CIC;
extern double MIN_DEMOD_FREQ;

extern QVector<double> FREQ_COUNT_GREA;
extern QVector<double> EMI_RBWSTEP_GREA;

extern RbwTable rbwTable;
extern RbwTable testRbwTable;
extern RbwTable emiBwTable;
extern VbwTable vbwTable;

// Decade grid of the logarithmic frequency axis: 1..9 times each power of
// ten up to the first decade whose 9·10^i exceeds MAXFREQ.
extern QVector<double> logGridFrequencies;

void rebuildLogGridFrequencies();

// Keeps exactly the 1-3-5 steps from 1 Hz up to maxRbw; entries already on
// those steps keep their filter parameters.
void completeRbwTable(quint64 maxRbw, RbwTable &table);

// The noise bandwidth (Hz) of the RBW filter at rbw (Hz).
inline double noiseBandwidth(double rbw)
{
    return RBW_NOISE_BANDWIDTH * rbw;
}

// Puts every value, list and table back to the loader's defaults.
void restoreDefaults();

} // namespace DeviceLimits
