#pragma once

#include "core/plot/amptparams.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "emi/emimeasdetect.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class BaseSpectrumData;
class EMITestLimit;
class EMITestSEG;
class QSettings;

// One loaded CISPR project: its detectors with their dwell times and limit
// lines, its segment lists, scan range, display levels and antenna file,
// and the amplitude settings derived from them. A standard that loaded
// lives in a registry of loaded projects keyed by path, which owns it.
class EMITestStandard
{
    Q_DECLARE_TR_FUNCTIONS(EMITestStandard)
public:
    // modeData: handed to the limit lines; not owned.
    explicit EMITestStandard(BaseSpectrumData *modeData);
    ~EMITestStandard();
    EMITestStandard(const EMITestStandard &) = delete;
    EMITestStandard &operator=(const EMITestStandard &) = delete;

    // Reads the project file; on success the standard enters the registry
    // under `path` (a standard registered there before is deleted). A
    // failure has shown its message, except for a missing or non-numeric
    // detector dwell time; the caller then still owns the object.
    bool load(const QString &path);

    // The registered standard of `path` with its segment edits discarded, or
    // a newly loaded one; nullptr when the project does not load.
    static EMITestStandard *loadShared(const QString &path, BaseSpectrumData *modeData);
    static EMITestStandard *registered(const QString &path);
    // Deletes every registered standard.
    static void clearRegistry();

    // Whether the levels are field strengths (dBµV/m, dBµA/m, dBpT).
    bool isFieldStrength() const;

    QString path() const { return m_path; }
    QString fileName() const { return m_fileName; }
    QString antennaFile() const { return m_antennaFile; }
    const QStringList &limitNames() const { return m_limitNames; }
    const QVector<EMIMeasDetect> &measRecords() const { return m_measRecords; }
    const QList<EMITestLimit *> &limits() const { return m_limits; }
    const QList<EMITestSEG *> &segmentLists() const { return m_segmentLists; }
    const FreqVariant &start() const { return m_start; }
    const FreqVariant &stop() const { return m_stop; }
    const AmptVariant &highLevel() const { return m_highLevel; }
    const AmptVariant &lowLevel() const { return m_lowLevel; }
    int unit() const { return m_unit; }
    const AmptParams &amptParams() const { return m_amptParams; }
    bool loaded() const { return m_loaded; }

private:
    bool readDetectors(const QSettings &settings);
    bool readLimits(QSettings &settings);
    // False when a value is there but is no number in the device's range.
    bool readSetUp(const QSettings &settings);
    void deriveAmptParams();
    void clearLists();

    BaseSpectrumData *m_modeData;
    QString m_path;
    QString m_fileName;
    QString m_antennaFile = QStringLiteral("none");
    QStringList m_limitNames;
    QVector<EMIMeasDetect> m_measRecords;
    QList<EMITestLimit *> m_limits;
    QList<EMITestSEG *> m_segmentLists;
    FreqVariant m_start{0.0, FreqVariant::Hz};
    FreqVariant m_stop{0.0, FreqVariant::Hz};
    AmptVariant m_highLevel{50.0, AmptVariant::Dbm};
    AmptVariant m_lowLevel{20.0, AmptVariant::Dbm};
    int m_unit = AmptVariant::DbuV;
    AmptParams m_amptParams;
    bool m_loaded = false;
};
