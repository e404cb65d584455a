#pragma once

#include "core/device/devicelimits.h"
#include "emi/emitestsegparam.h"
#include "model/settings/settingnotice.h"

#include <QMetaType>
#include <QStringList>

inline RbwEntry emiBandwidth(quint64 hz)
{
    RbwEntry entry;
    entry.rbw = hz;
    return entry;
}

// The device limits the EMI tests work with, as the shipped device.ini and
// rbw.ini give them: 9 kHz to 3.2 GHz, 801 points a sweep, EMI bandwidths
// 200 Hz, 9 kHz, 120 kHz and 1 MHz, RBW step factors 1, 2 and 4.
struct EmiDeviceLimits
{
    EmiDeviceLimits()
    {
        using namespace DeviceLimits;
        restoreDefaults();
        MINFREQ = 9e3;
        MAXFREQ = 3.2e9;
        MINFFTSPAN = 100;
        SWEEP_POINTS = 801;
        RF_LIMIT_LEVEL = 20;
        MAX_REFOFFSET = 100;
        EMI_TRACE_SIZE = 3;
        EMI_RBWSTEP_GREA = {1, 2, 4};
        emiBwTable.clear();
        for (quint64 bw : {200ull, 9000ull, 120000ull, 1000000ull})
            emiBwTable.insert(bw, emiBandwidth(bw));
    }
    ~EmiDeviceLimits() { DeviceLimits::restoreDefaults(); }
};

// Collects the short messages instead of showing them, while it lives.
struct NoticeRecorder
{
    NoticeRecorder()
    {
        SettingNotice::setHandler([this](const QString &text) { notices << text; });
    }
    ~NoticeRecorder() { SettingNotice::setHandler({}); }
    NoticeRecorder(const NoticeRecorder &) = delete;
    NoticeRecorder &operator=(const NoticeRecorder &) = delete;

    QStringList notices;
};

Q_DECLARE_METATYPE(EMITestSEGParam)

inline EMITestSEGParam makeSegment(double start, double stop, double rbw, double rbwStep = 1.0)
{
    EMITestSEGParam s;
    s.start = FreqVariant(start, FreqVariant::Hz);
    s.stop = FreqVariant(stop, FreqVariant::Hz);
    s.rbw = FreqVariant(rbw, FreqVariant::Hz);
    s.rbwStep = rbwStep;
    return s;
}
