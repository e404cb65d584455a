// A CISPR project file ("*.prj") as the user may pick any: the bytes go into
// a file the project reader loads. A project is loaded whole or not at all,
// and what loads holds no value outside the ranges its editors keep.
#include "analysis/limit/limitlinefile.h"
#include "analysis/limit/limitmarker.h"
#include "core/device/devicelimits.h"
#include "emi/emitestlimit.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "model/settings/settingnotice.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The reader logs every value it refuses; at thousands of inputs a second
// that is only noise.
void silenceLog(QtMsgType, const QMessageLogContext &, const QString &) {}

// Aborting makes the fuzzer keep the input as a crash, and the printed label tells which rule
// broke. Unlike assert, the check also runs in builds that define NDEBUG.
void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "cisprproject: %s\n", what);
        std::abort();
    }
}

// Each range is written as a condition that must hold, so a NaN fails it: a dwell time of NaN
// makes ns >= 1e6 false and aborts.
void checkLoaded(const EMITestStandard &standard)
{
    require(std::isfinite(standard.start().toDouble()) && standard.start().toDouble() >= 0.0,
            "start frequency");
    require(standard.stop().toDouble() <= DeviceLimits::MAXFREQ, "stop frequency");
    require(LimitLineFile::levelInRange(standard.highLevel().toDouble()) &&
                LimitLineFile::levelInRange(standard.lowLevel().toDouble()),
            "display levels");
    for (const EMIMeasDetect &detector : standard.measRecords()) {
        // Dwell times are compared in nanoseconds: 1e6 is 1 ms and 1e9 is 1 s, both ends allowed.
        const double ns = detector.dwellTime.toDouble();
        require(ns >= 1e6 && ns <= 1e9, "detector dwell time");
    }
    for (const EMITestLimit *limit : standard.limits()) {
        require(limit->line()->pointCount() <= LimitLineFile::maxPoints, "limit points");
        for (const LimitPoint &p : limit->line()->points())
            require(LimitLineFile::frequencyInRange(p.frequency) &&
                        LimitLineFile::levelInRange(p.level),
                    "limit point");
    }
    // This must come before first() below, which needs a non-empty list.
    require(standard.segmentLists().size() == 1, "segment lists");
    const QVector<EMITestSEGParam> &segments = standard.segmentLists().first()->segments();
    // Without the isEmpty() test a project with no segments would pass, as the loop below would
    // have nothing to check.
    require(!segments.isEmpty() && segments.size() <= EMITestSEG::maxSegments, "segment count");
    for (const EMITestSEGParam &seg : segments) {
        require(seg.start.toDouble() >= 0.0 && seg.stop.toDouble() <= DeviceLimits::MAXFREQ,
                "segment range");
        require(seg.dwellTime.toDouble() >= 1e6 && seg.dwellTime.toDouble() <= 1e9,
                "segment dwell time");
        require(seg.peakMaxNumber >= 1 && seg.peakMaxNumber <= 20, "peak count");
        require(std::isfinite(seg.peakThreshold.toDouble()) &&
                    std::isfinite(seg.peakOffset.toDouble()),
                "peak search levels");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // QCoreApplication keeps references to argc and argv, so they are static like the application,
    // which is built on the first input and reused for all later ones.
    static int argc = 1;
    static char name[] = "fuzz_cisprproject";
    static char *argv[] = {name, nullptr};
    static const QtMessageHandler previous = qInstallMessageHandler(silenceLog);
    Q_UNUSED(previous)
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    // The initialiser of a static runs once, so these limits are in place before the first load
    // and stay for the whole process. The empty handler drops the notices.
    static const bool limitsSet = [] {
        DeviceLimits::EMI_TRACE_SIZE = 3;
        DeviceLimits::EMI_RBWSTEP_GREA = {1, 2, 4};
        SettingNotice::setHandler([](const QString &) {});
        return true;
    }();
    Q_UNUSED(limitsSet)
    const QString path = dir.filePath(QStringLiteral("input.prj"));
    {
        // The inner scope closes the file, which flushes it before the loader opens the path.
        // Truncate removes what a longer earlier input left behind.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // A null result means the project was refused, which is a valid outcome, so only a loaded one
    // is checked.
    if (const EMITestStandard *standard = EMITestStandard::loadShared(path, nullptr))
        checkLoaded(*standard);
    // Every input is loaded from the same path, so the registry is emptied before the next run.
    EMITestStandard::clearRegistry();
    return 0;
}
