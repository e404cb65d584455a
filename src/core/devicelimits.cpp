/*
 * Holds the instrument's limits as plain global variables, together with the bandwidth tables and
 * a grid of logarithmic frequencies. restoreDefaults() fills them while the program is starting,
 * and a later load overwrites them in place. The grid is derived from MAXFREQ but does not follow
 * it by itself: after a change of MAXFREQ, rebuildLogGridFrequencies() has to be called.
 * completeRbwTable() works on the table it is given and reads none of the globals.
 */
#include "core/devicelimits.h"

#include <cmath>

namespace DeviceLimits {

double MAXFREQ;
double MAXFREQ_OFFSET;
double MINCFSTEP;
double MINFFTSPAN;
double MINFREQ;
double MINFREQ_OFFSET;
double MINSPAN;
// Not a setting of its own: restoreDefaults() and loadDevice() copy MAXFREQ into it.
double MAXSPAN;
quint32 MAX_SWEEP_POINTS;
quint32 MIN_SWEEP_POINTS;
quint32 SWEEP_POINTS;
double MAX_SWEEP_TIME;
double MIN_SWEEP_TIME;
double MIN_TG_SWEEP_TIME;
qint16 RBW_SPAN_AUTO_RATE;
quint64 MAX_RBW;
quint32 ATT_L1;
qint32 MAX_ATT;
double MAX_REFOFFSET;
double MAX_SCALE_DIV;
qint32 MIN_ATT;
qint32 MIN_REFLEVEL_DBM;
double MIN_REFOFFSET;
double MIN_SCALE_DIV;
qint32 RF_LIMIT_LEVEL;
double MIN_POWER;
quint32 MARKER_SIZE;
quint32 MAX_AVERGE_COUNT;
quint32 TRACE_SIZE;
qint32 EMI_TRACE_SIZE;
quint32 MAX_ADJ_SIZE;
double MAX_NDB;
double MAX_OBW_PERCENT;
quint32 MIN_ADJ_SIZE;
double MIN_NDB;
double MIN_OBW_PERCENT;
double TUNE_BD1_START_FREQ;
double TUNE_BD2_SPAN;
double TUNE_BD2_START;
double TUNE_MIN_POWER;
double TUNE_SPAN_VIEW;
double MAX_VIDEO_TRIG_POWER;
double MIN_VIDEO_TRIG_POWER;
quint16 DEMOD_SWEEP_POINT;
quint64 MAX_DEMOD_CIC;
double MAX_DEMOD_FM_EVIATION;
quint16 MAX_DEMOD_SOUND_DAC;
quint64 MIN_DEMOD_CIC;
double MIN_DEMOD_FREQ;

// These containers must stay above defaultsInstalled: objects of one source file are constructed
// in order, and restoreDefaults() needs them ready.
QVector<double> FREQ_COUNT_GREA;
QVector<double> EMI_RBWSTEP_GREA;
RbwTable rbwTable;
RbwTable testRbwTable;
RbwTable emiBwTable;
VbwTable vbwTable;
QVector<double> logGridFrequencies;

namespace {

// Built-in 1-3 bandwidth ladder, used until rbw.ini has been read.
const quint64 defaultBandwidths[] = {1,    3,     10,    30,     100,    300,     1000,
                                     3000, 10000, 30000, 100000, 300000, 1000000, 3000000};
// CISPR 16 bandwidths of bands A to E.
const quint64 defaultEmiBandwidths[] = {200, 9000, 120000, 1000000};

RbwEntry defaultRbwEntry(quint64 bandwidth)
{
    RbwEntry entry;
    entry.rbw = bandwidth;
    entry.delayRate = 0.5;
    return entry;
}

// Runs before main(): the values hold their defaults from the start.
[[maybe_unused]] const bool defaultsInstalled = (restoreDefaults(), true);

} // namespace

// Has to agree with the fallbacks in iniKeys, so that a missing file and a missing key give the
// same value.
void restoreDefaults()
{
    MAXFREQ = 3.8e9;
    MAXFREQ_OFFSET = 9e9;
    MINCFSTEP = 1;
    MINFFTSPAN = 100;
    MINFREQ = 0;
    MINFREQ_OFFSET = -9e9;
    MINSPAN = 0;
    MAXSPAN = MAXFREQ;
    MAX_SWEEP_POINTS = 1024;
    MIN_SWEEP_POINTS = 201;
    SWEEP_POINTS = 801;
    MAX_SWEEP_TIME = 3e12;
    MIN_SWEEP_TIME = 1e7;
    MIN_TG_SWEEP_TIME = 1e8;
    RBW_SPAN_AUTO_RATE = 70;
    MAX_RBW = 0;
    ATT_L1 = 10;
    MAX_ATT = 40;
    MAX_REFOFFSET = 120;
    MAX_SCALE_DIV = 1000;
    MIN_ATT = 0;
    MIN_REFLEVEL_DBM = -80;
    MIN_REFOFFSET = -120;
    MIN_SCALE_DIV = 0.01;
    RF_LIMIT_LEVEL = 10;
    MIN_POWER = -200;
    MARKER_SIZE = 8;
    MAX_AVERGE_COUNT = 1000;
    TRACE_SIZE = 5;
    EMI_TRACE_SIZE = 3;
    MAX_ADJ_SIZE = 3;
    MAX_NDB = 60;
    MAX_OBW_PERCENT = 99.9;
    MIN_ADJ_SIZE = 1;
    MIN_NDB = 1;
    MIN_OBW_PERCENT = 0.01;
    TUNE_BD1_START_FREQ = 3e5;
    TUNE_BD2_SPAN = 1e8;
    TUNE_BD2_START = 5e6;
    TUNE_MIN_POWER = -80;
    TUNE_SPAN_VIEW = 1e6;
    MAX_VIDEO_TRIG_POWER = 60;
    MIN_VIDEO_TRIG_POWER = -240;
    DEMOD_SWEEP_POINT = 2048;
    MAX_DEMOD_CIC = 6000;
    MAX_DEMOD_FM_EVIATION = 1e6;
    MAX_DEMOD_SOUND_DAC = 1023;
    MIN_DEMOD_CIC = 10;
    MIN_DEMOD_FREQ = 10000;

    FREQ_COUNT_GREA.clear();
    EMI_RBWSTEP_GREA.clear();
    rbwTable.clear();
    testRbwTable.clear();
    emiBwTable.clear();
    vbwTable.clear();
    for (quint64 bw : defaultBandwidths) {
        rbwTable.insert(bw, defaultRbwEntry(bw));
        vbwTable.insert(bw, VbwEntry{bw, 0});
    }
    for (quint64 bw : defaultEmiBandwidths)
        emiBwTable.insert(bw, defaultRbwEntry(bw));
    rebuildLogGridFrequencies();
}

void rebuildLogGridFrequencies()
{
    logGridFrequencies.clear();
    // An infinite maximum would never end the decades.
    if (!(MAXFREQ >= 0) || !std::isfinite(MAXFREQ))
        return;
    // Each round adds the steps 1 to 9 of one decade. The test looks at the last of them, so the
    // grid ends with a whole decade and passes the maximum: with 3.8e9 it goes on after 9e8 and
    // stops after 9e9, giving 90 values.
    for (int i = 0;; ++i) {
        const double decade = std::pow(10.0, i);
        for (int j = 1; j <= 9; ++j)
            logGridFrequencies.append(j * decade);
        if (!(MAXFREQ >= logGridFrequencies.last()))
            break;
    }
}

// Rebuilds the table on a 1-3-5 ladder up to and including maxRbw: 1000 gives 1, 3, 5, 10, 30, 50,
// 100, 300, 500 and 1000. Entries off the ladder or above the limit are dropped, and a limit of 0
// leaves the table empty.
void completeRbwTable(quint64 maxRbw, RbwTable &table)
{
    const RbwTable old = table;
    table.clear();
    if (maxRbw == 0)
        return;
    for (quint64 d = 1;; d *= 10) {
        for (quint64 m : {1, 3, 5}) {
            // m <= maxRbw / d keeps m * d from overflowing.
            if (m > maxRbw / d || m * d > maxRbw)
                continue;
            const quint64 bandwidth = m * d;
            RbwEntry entry;
            // A bandwidth already known keeps its whole entry; for a new one only rbw and a
            // delayRate of 0 are set.
            if (old.contains(bandwidth)) {
                entry = old.value(bandwidth);
            } else {
                entry.rbw = bandwidth;
                entry.delayRate = 0.0;
            }
            table.insert(bandwidth, entry);
        }
        // Stops before d * 10 would pass maxRbw, which also keeps that multiplication from
        // overflowing.
        if (maxRbw / 10 < d)
            break;
    }
}

} // namespace DeviceLimits
