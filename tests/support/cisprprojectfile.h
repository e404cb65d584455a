#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QVector>

// One segment of a CISPR project file as the file writes it: Hz, ms, dBµV.
struct CisprProjectSegment
{
    double start;
    double stop;
    double rbw;
    double rbwStep = 1.0;
    double dwellMs = 1.0;
    double thresholdDbuv = 20.0;
    double offsetDb = 6.0;
    int peaks = 10;
};

// Four segments from 9 kHz to 1 GHz; `shift` moves their inner borders and
// their peak settings, so that two projects of four segments differ in
// every row. The RBW steps are 1, 1, 2 and 4, factors of the shipped
// receiver.
inline QVector<CisprProjectSegment> fourCisprSegments(int shift = 0)
{
    const double k = shift;
    return {{9e3, 150e3 + k * 10e3, 200, 1.0, 1.0 + k, 20 + k, 6 + k, 10 + int(k)},
            {150e3 + k * 10e3, 30e6 + k * 1e6, 9e3, 1.0, 2.0 + k, 21 + k, 7 + k, 11 + int(k)},
            {30e6 + k * 1e6, 300e6 + k * 10e6, 120e3, 2.0, 3.0 + k, 22 + k, 8 + k, 12 + int(k)},
            {300e6 + k * 10e6, 1e9, 120e3, 4.0, 4.0 + k, 23 + k, 9 + k, 13 + int(k)}};
}

// Writes a project named `fileName` into `folder` with the set-up, the
// detectors and the limit lines of the shipped example and the given
// segments; the path, or empty when it cannot be written.
inline QString writeCisprProject(const QString &folder, const QString &fileName,
                                 const QVector<CisprProjectSegment> &segments)
{
    QFile example(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/EMI/Example_9kHz-1GHz.prj"));
    if (!example.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = example.readAll();
    const int cut = text.indexOf("[SEGMENT]");
    if (cut < 0)
        return QString();
    text.truncate(cut);
    text += "[SEGMENT]\n";
    for (int i = 0; i < segments.size(); ++i) {
        const CisprProjectSegment &s = segments.at(i);
        const QByteArray n = QByteArray::number(i + 1);
        text += "startFreq_" + n + "=" + QByteArray::number(s.start, 'g', 12) + "\n";
        text += "stopFreq_" + n + "=" + QByteArray::number(s.stop, 'g', 12) + "\n";
        text += "dwellTime_ms_" + n + "=" + QByteArray::number(s.dwellMs) + "\n";
        text += "rbw_" + n + "=" + QByteArray::number(s.rbw, 'g', 12) + "\n";
        text += "rbwStep_" + n + "=" + QByteArray::number(s.rbwStep, 'f', 1) + "\n";
        text += "peakThreshold_" + n + "=" + QByteArray::number(s.thresholdDbuv) + "\n";
        text += "peakOffset_dB_" + n + "=" + QByteArray::number(s.offsetDb) + "\n";
        text += "peakMaxNumber_" + n + "=" + QByteArray::number(s.peaks) + "\n";
    }
    const QString path = QDir(folder).filePath(fileName);
    QFile project(path);
    if (!project.open(QIODevice::WriteOnly) || project.write(text) != text.size())
        return QString();
    return path;
}
