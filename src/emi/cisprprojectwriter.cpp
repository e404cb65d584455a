/*
 * Turns a gathered measurement into an ini project file and swaps it in for the old one in a
 * single step. writeFile() lets fill() write the groups into a scratch draft, reads that draft
 * back as bytes and passes them to a QSaveFile, whose commit() is the only point where the target
 * path changes. Detectors are matched by index throughout: position k in the detector list, the
 * limit lines and the detector names means the same detector.
 */
#include "emi/cisprprojectwriter.h"

#include "analysis/limit/limitlinefile.h"
#include "core/values/amptvariant.h"
#include "core/values/emidetectvariant.h"
#include "core/values/freqvariant.h"
#include "emi/emitestseg.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

CisprProjectWriter::ByteWriter &byteWriter()
{
    // One writer for the whole process, created empty on first use; while it is empty, writeAll()
    // uses the plain write.
    static CisprProjectWriter::ByteWriter writer;
    return writer;
}

bool writeAll(QIODevice &file, const QByteArray &bytes)
{
    if (byteWriter())
        return byteWriter()(file, bytes);
    return file.write(bytes) == bytes.size();
}

QString limitGroupName(const QString &detector)
{
    return detector + QStringLiteral("_LIMIT");
}

} // namespace

void CisprProjectWriter::setByteWriterForTest(ByteWriter writer)
{
    byteWriter() = std::move(writer);
}

void CisprProjectWriter::fill(QSettings &settings, const CisprProjectContent &content)
{
    // Without a segment list this is empty, and the start and stop keys are then left out instead
    // of being written as zero.
    const QVector<EMITestSEGParam> segments =
        content.segments ? content.segments->segments() : QVector<EMITestSEGParam>();

    settings.beginGroup(QStringLiteral("SetUp"));
    if (!segments.isEmpty()) {
        settings.setValue(QStringLiteral("Start_Hz"),
                          segments.first().start.toNumberString(FreqVariant::Hz));
        settings.setValue(QStringLiteral("Stop_Hz"),
                          segments.last().stop.toNumberString(FreqVariant::Hz));
    }
    // In the unit of the limit groups, which is the one the reader applies.
    settings.setValue(QStringLiteral("HighPegel"),
                      AmptVariant(content.refLevelDbm, AmptVariant::Dbm).toUnit(content.amptUnit));
    settings.setValue(
        QStringLiteral("LowPegel"),
        AmptVariant(content.bottomLevelDbm, AmptVariant::Dbm).toUnit(content.amptUnit));
    settings.endGroup();

    const QMap<int, QString> &names = EMIDetectVariant::names();
    if (!content.limitLines.isEmpty()) {
        settings.beginGroup(QStringLiteral("MEAS"));
        for (int k = 0; k < content.detectors.size() && k < names.size(); ++k) {
            const QString name = names.value(k);
            const QPair<bool, double> detector = content.detectors.at(k);
            settings.setValue(name + QStringLiteral("Detect"), detector.first);
            // Nanoseconds become whole milliseconds: 15000000 ns is written as "15".
            settings.setValue(name + QStringLiteral("DwellTime_ms"),
                              QString::number(detector.second / 1e6, 'f', 0));
            const bool hasLine = !content.limitLines.value(k).isEmpty();
            // The value names the group that the loop below writes for the same k, so both must
            // build it with limitGroupName(). A detector without points gets an empty value and no
            // group.
            settings.setValue(name + QStringLiteral("Limit"),
                              hasLine ? limitGroupName(name) : QString());
        }
        settings.endGroup();
    }

    for (int k = 0; k < content.limitLines.size() && k < names.size(); ++k) {
        const QVector<LimitPoint> &points = content.limitLines.at(k);
        if (!points.isEmpty())
            LimitLineFile::write(settings, limitGroupName(names.value(k)), points,
                                 content.amptUnit);
    }

    if (content.segments)
        content.segments->writeSegments(&settings, QStringLiteral("SEGMENT"));
}

bool CisprProjectWriter::writeFile(const QString &path, const CisprProjectContent &content)
{
    // QSettings writes its file by itself and only tells afterwards whether
    // it could: it writes into a scratch folder first, and the project takes
    // the old file's place only when every byte of it is on disk.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString draftPath = scratch.filePath(QStringLiteral("project.prj"));
    {
        // The inner block destroys the settings object before the draft is reopened for reading.
        // sync() has to come before status(), since values may still be held in memory and a write
        // error shows only afterwards.
        QSettings draft(draftPath, QSettings::IniFormat);
        draft.setIniCodec("UTF-8");
        fill(draft, content);
        draft.sync();
        if (draft.status() != QSettings::NoError)
            return false;
    }
    QFile draftFile(draftPath);
    if (!draftFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = draftFile.readAll();
    draftFile.close();

    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    // Flushing pushes buffered bytes out, so that a late write error is still seen before the old
    // file is replaced.
    if (!writeAll(target, bytes) || !target.flush()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}
