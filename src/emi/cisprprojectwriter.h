#pragma once

#include "core/plot/limitpoint.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <functional>

class EMITestSEG;
class QIODevice;
class QSettings;

// Everything a CISPR project file ("*.prj") holds, gathered from the EMI
// measurement at the moment it is saved.
struct CisprProjectContent
{
    // The working (start-sorted) segment list; not owned.
    const EMITestSEG *segments = nullptr;
    // The display range in dBm and the amplitude unit: the levels of
    // "SetUp" and of the limit groups are written in that unit, which the
    // reader takes from the limit groups' "Units".
    double refLevelDbm = 0.0;
    double bottomLevelDbm = -100.0;
    int amptUnit = 0;
    // Per EMI detector: (takes part in the final measurement, dwell time ns).
    QVector<QPair<bool, double>> detectors;
    // Per EMI detector: the points of its limit line (Hz, dBm).
    QVector<QVector<LimitPoint>> limitLines;
};

// Writes CISPR project files. The groups go in the order "SetUp", "MEAS",
// the limit groups, "SEGMENT". A file is replaced only once the whole new
// project has been written and flushed: a failed write leaves the old file
// byte for byte.
class CisprProjectWriter
{
public:
    // Writes the groups into an open settings object (ini format, UTF-8).
    static void fill(QSettings &settings, const CisprProjectContent &content);
    // Fills a project into `path`; false, with the old file untouched, when
    // any step fails.
    static bool writeFile(const QString &path, const CisprProjectContent &content);

    // The step that puts the finished bytes into the new file beside the
    // old one. Tests install one that fails part way; an empty function
    // brings back the plain write.
    using ByteWriter = std::function<bool(QIODevice &file, const QByteArray &bytes)>;
    static void setByteWriterForTest(ByteWriter writer);
};
