/*
 * Holds the process-wide limits and tables and fills them with defaults during static
 * initialisation. restoreDefaults takes the scalars from the key table, then derives MAXSPAN, the
 * bandwidth tables and the logarithmic grid from them or from the built-in lists. The grid doesn't
 * follow MAXFREQ by itself: whoever changes that limit has to call rebuildLogGridFrequencies
 * afterwards.
 */
#include "core/device/devicelimits.h"

#include "core/device/deviceinikeys.h"

#include <QVariant>

#include <cmath>

namespace DeviceLimits {

double MAXFREQ;
double MAXFREQ_OFFSET;
double MINCFSTEP;
double MINFFTSPAN;
double MINFREQ;
double MINFREQ_OFFSET;
double MINSPAN;
double MAXSPAN;
quint32 MAX_SWEEP_POINTS;
quint32 MIN_SWEEP_POINTS;
quint32 SWEEP_POINTS;
double MAX_SWEEP_TIME;
double MIN_SWEEP_TIME;
double MIN_TG_SWEEP_TIME;
qint16 RBW_SPAN_AUTO_RATE;
quint64 MAX_RBW;
double RBW_NOISE_BANDWIDTH;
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

// These containers must stay above defaultsInstalled: dynamic initialisation runs from top to
// bottom within a file, and restoreDefaults needs them constructed.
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
    // Differs from the steps completeRbwTable adds, which get 0.0.
    entry.delayRate = 0.5;
    return entry;
}

// Runs before main(): the values hold their defaults from the start.
[[maybe_unused]] const bool defaultsInstalled = (restoreDefaults(), true);

} // namespace

void restoreDefaults()
{
    for (const DeviceIniKey &entry : deviceIniKeys())
        storeIniKey(entry, QVariant(), entry.fallback);
    // MAXSPAN has no key of its own, so it is copied once the loop has set MAXFREQ.
    MAXSPAN = MAXFREQ;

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
    // Comes after the loop over the keys because it reads MAXFREQ.
    rebuildLogGridFrequencies();
}

void rebuildLogGridFrequencies()
{
    logGridFrequencies.clear();
    // An infinite maximum would never end the decades.
    if (!(MAXFREQ >= 0) || !std::isfinite(MAXFREQ))
        return;
    for (int i = 0;; ++i) {
        const double decade = std::pow(10.0, i);
        for (int j = 1; j <= 9; ++j)
            logGridFrequencies.append(j * decade);
        // Tested after a whole decade is appended, so even a maximum of 0 yields 1 to 9. For 3.2e9
        // the decade ending at 9e8 continues and the one ending at 9e9 stops, giving 90 values.
        if (!(MAXFREQ >= logGridFrequencies.last()))
            break;
    }
}

void completeRbwTable(quint64 maxRbw, RbwTable &table)
{
    // The copy keeps the filter parameters at hand while the table is emptied and refilled;
    // entries off the 1-3-5 steps are dropped.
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
            if (old.contains(bandwidth)) {
                entry = old.value(bandwidth);
            } else {
                entry.rbw = bandwidth;
                entry.delayRate = 0.0;
            }
            table.insert(bandwidth, entry);
        }
        // Stops before d * 10 would pass maxRbw, which also keeps d from overflowing. For 3000000
        // the last d is 1000000: 1 and 3 MHz are inserted, 5 MHz is skipped.
        if (maxRbw / 10 < d)
            break;
    }
}

} // namespace DeviceLimits
